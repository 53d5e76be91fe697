#include "platform/pictures/Decoders.h"

#include <SDL.h>

#include <optional>

#include "platform/pictures/detail/Strips.h"

namespace pr {

Decoding::~Decoding() {
    if (!picture_.valid()) return;
    // Not started: given up; under way: waited for, then freed.
    if (const LoadedPicture* done = picture_.settle()) SDL_FreeSurface(done->surface);
}

bool Decoding::ready() const { return picture_.ready(); }

LoadedPicture Decoding::finish() {
    LoadedPicture picture = picture_.get();
    picture_ = {};
    return picture;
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
        std::vector<Later<bool>> strips;
        for (const Strip& strip : layout->strips)
            strips.push_back(startLater<bool>(workers_, [this, strip, picture] { return decodeInTurn(strip, picture); }));
        // A strip no worker has started yet is decoded here.
        bool whole = true;
        for (const Later<bool>& strip : strips) whole = strip.get() && whole;
        return finished(picture, whole, p.size);
    };
    return Decoding(name, startLater<LoadedPicture>(workers_, decode));
}

std::vector<Decoding> PictureDecoders::inTurn(std::vector<std::pair<std::string, Prepared>> pictures) {
    std::vector<Decoding> decodings;
    if (pictures.empty()) return decodings;
    std::vector<std::function<void()>> runners;
    for (auto& [name, prepared] : pictures) {
        Later<LoadedPicture> picture([p = std::move(prepared)] { return decodeHere(p); });
        runners.push_back(picture.runner());
        decodings.emplace_back(name, std::move(picture));
    }
    // One worker, a picture a step. It touches nothing but the files and its
    // own surfaces; a picture asked for before its turn is decoded by the one
    // asking, and a Decoding waits for the picture under way before it goes.
    workers_.post([runners = std::move(runners), next = size_t(0)]() mutable {
        runners[next++]();
        return next < runners.size();
    });
    return decodings;
}

}  // namespace pr
