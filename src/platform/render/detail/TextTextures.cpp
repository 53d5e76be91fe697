/*
 * Turns each owner's text into a white texture and hands back the same one until the text or look
 * changes. get() compares the request with the owner's entry and render() rebuilds it when they
 * differ. The stamp get() takes from frame_ lets endFrame() find entries no longer asked for, so
 * endFrame() has to run once per drawn frame.
 */
#include "platform/render/detail/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/pictures/Fonts.h"
#include "platform/pictures/Surfaces.h"

namespace pr {
namespace {

// Frames a texture may go undrawn before it is dropped; also how often to look.
constexpr std::uint64_t kKeepFrames = 120;

int wrappedAlign(int align) {
    return align < 0 ? TTF_WRAPPED_ALIGN_LEFT : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

void release(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
}

}  // namespace

TextTextures::~TextTextures() {
    for (auto& [owner, e] : byOwner_) release(e.drawn);
}

const TextTexture& TextTextures::get(const void* owner, const std::string& text, TextLook look) {
    Entry& e = byOwner_[owner];
    // frame_ starts at 1, so a stamp of 0 marks an entry just created. A failed render is not
    // retried until the text or look changes.
    if (e.usedIn == 0 || e.text != text || !(e.look == look)) {
        e.text = text;
        e.look = look;
        render(e);
    }
    e.usedIn = frame_;
    return e.drawn;
}

void TextTextures::render(Entry& e) {
    release(e.drawn);
    TTF_Font* font = e.text.empty() ? nullptr : fonts_.text(e.look.pixels);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, wrappedAlign(e.look.align));
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = toRgba32(TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), white, Uint32(e.look.wrapPixels)));
    if (!s) return;
    e.drawn = {SDL_CreateTextureFromSurface(target_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (e.drawn.texture) SDL_SetTextureBlendMode(e.drawn.texture, SDL_BLENDMODE_BLEND);
}

void TextTextures::endFrame() {
    ++frame_;
    // Looks every 120 frames: at frame 240 an owner last drawn in 119 is dropped (121 > 120),
    // while one drawn in 120 stays.
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = byOwner_.begin(); it != byOwner_.end();) {
        if (frame_ - it->second.usedIn > kKeepFrames) {
            release(it->second.drawn);
            it = byOwner_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pr
