/*
 * Opens SDL_ttf fonts on first use and hands the same pointers out afterwards. Each getter looks
 * in its own static store first; on a miss it goes through openOnce, which starts the library by
 * way of startFonts and adds the new font to one shared list. That list owns the fonts, so callers
 * must not close them.
 */
#include "platform/pictures/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace pr {
namespace {

const char* const kEmojiPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const char* const kTextPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Fonts stay open for the life of the process and are closed at its exit.
struct OpenFonts {
    std::vector<TTF_Font*> all;
    ~OpenFonts() {
        // Fonts go before TTF_Quit, because closing one still needs the library running.
        for (TTF_Font* f : all) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};

OpenFonts& openFonts() {
    static OpenFonts fonts;
    return fonts;
}

// Remembers a font that failed, so its error is written once, not every frame.
TTF_Font* openOnce(const char* path, int size, bool& failed) {
    // The flag belongs to the calling getter. textFont shares one across its sizes, so a failure
    // at one size stops further sizes being opened, while those already in its map are still
    // returned.
    if (failed || !startFonts()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path, size);
    if (f) openFonts().all.push_back(f);
    if (!f) {
        failed = true;
        Log::error(std::string("Font ") + path + " could not be opened: " + TTF_GetError());
    }
    return f;
}

}  // namespace

bool startFonts() {
    static bool failed = false;
    if (TTF_WasInit()) return true;
    if (failed) return false;
    if (TTF_Init() != 0) {
        failed = true;
        Log::error(std::string("Fonts could not be started: ") + TTF_GetError());
        return false;
    }
    return true;
}

TTF_Font* emojiFont() {
    static bool failed = false;
    static TTF_Font* font = nullptr;
    if (!font) font = openOnce(kEmojiPath, kEmojiStrike, failed);
    return font;
}

TTF_Font* textFont(int pixels) {
    static bool failed = false;
    static std::map<int, TTF_Font*> bySize;
    // Clamped before the lookup, so 0 and -5 both share the entry for size 1.
    pixels = std::max(1, pixels);
    auto it = bySize.find(pixels);
    if (it != bySize.end()) return it->second;
    TTF_Font* f = openOnce(kTextPath, pixels, failed);
    if (f) bySize.emplace(pixels, f);
    return f;
}

}  // namespace pr
