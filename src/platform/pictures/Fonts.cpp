/*
 * Opens fonts on first request and keeps owning the pointers it hands out. Requests go through
 * open, which starts SDL_ttf if needed. Failures are remembered in flags, so neither the start nor
 * a font is retried; one failed text size also stops further sizes from being opened.
 */
#include "platform/pictures/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace pr {
namespace {

const char* const kEmojiPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const char* const kTextPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

Fonts::~Fonts() {
    if (emoji_) TTF_CloseFont(emoji_);
    // Fonts must be closed before TTF_Quit ends the library they belong to.
    for (auto& [pixels, font] : text_) TTF_CloseFont(font);
    // SDL_ttf counts its starts: it ends with the last owner's.
    if (started_) TTF_Quit();
}

bool Fonts::start() {
    if (started_) return true;
    if (startFailed_) return false;
    if (TTF_Init() != 0) {
        startFailed_ = true;
        Log::error(std::string("Fonts could not be started: ") + TTF_GetError());
        return false;
    }
    started_ = true;
    return true;
}

TTF_Font* Fonts::open(const char* path, int size, bool& failed) {
    if (failed || !start()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path, size);
    if (!f) {
        failed = true;
        Log::error(std::string("Font ") + path + " could not be opened: " + TTF_GetError());
    }
    return f;
}

TTF_Font* Fonts::emoji() {
    if (!emoji_) emoji_ = open(kEmojiPath, kEmojiStrike, emojiFailed_);
    return emoji_;
}

TTF_Font* Fonts::text(int pixels) {
    // Clamped before the lookup, so 0 and -5 share the font kept for 1.
    pixels = std::max(1, pixels);
    auto it = text_.find(pixels);
    if (it != text_.end()) return it->second;
    TTF_Font* f = open(kTextPath, pixels, textFailed_);
    if (f) text_.emplace(pixels, f);
    return f;
}

}  // namespace pr
