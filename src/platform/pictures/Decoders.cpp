#include "platform/pictures/Decoders.h"

#include <SDL.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/pictures/detail/Strips.h"

namespace pr {

Decoding::~Decoding() {
    if (picture_.valid()) SDL_FreeSurface(picture_.get().surface);
}

bool Decoding::ready() const {
    return picture_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PictureDecoders::decodeInTurn(const Strip& strip, SDL_Surface* picture) {
    slots_.acquire();
    bool ok = decodeStrip(strip, picture);
    slots_.release();
    return ok;
}

Decoding PictureDecoders::sideBySide(const std::string& name, const Prepared& p) {
    auto decode = [this, p] {
        std::optional<StripLayout> layout = layoutOf(p);
        SDL_Surface* picture = pictureFor(layout);
        if (!picture) return finished(nullptr, false, p.size);
        std::vector<std::future<bool>> strips;
        for (const Strip& strip : layout->strips)
            strips.push_back(std::async(std::launch::async,
                                        [this, strip, picture] { return decodeInTurn(strip, picture); }));
        bool whole = true;
        for (auto& strip : strips) whole = strip.get() && whole;
        return finished(picture, whole, p.size);
    };
    return Decoding(name, std::async(std::launch::async, decode));
}

std::vector<Decoding> PictureDecoders::inTurn(std::vector<std::pair<std::string, Prepared>> pictures) {
    std::vector<Decoding> decodings;
    if (pictures.empty()) return decodings;
    std::vector<std::promise<LoadedPicture>> promises(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        decodings.emplace_back(pictures[i].first, promises[i].get_future());
    // The worker touches nothing but the files and its own surfaces; a
    // Decoding waits for the picture it was promised before it goes.
    std::thread([pictures = std::move(pictures), promises = std::move(promises)]() mutable {
        for (size_t i = 0; i < pictures.size(); ++i) promises[i].set_value(decodeHere(pictures[i].second));
    }).detach();
    return decodings;
}

}  // namespace pr
