#pragma once
// The two fonts the game draws with: DejaVu Sans for text and Noto Color
// Emoji for emoji pictures the build did not prepare. An engine owns one
// Fonts, which the picture cache and the renderer share: each font is opened
// once, on first use, and closed with it.
#include <map>

typedef struct _TTF_Font TTF_Font;

namespace pr {

class Fonts {
public:
    Fonts() = default;
    /// Closes the fonts, and SDL_ttf when it started it.
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The colour emoji font at its one bitmap strike (109 px); null when it is
    /// not installed (one error line the first time).
    TTF_Font* emoji();
    /// DejaVu Sans at `pixels` px (at least 1), opened once per size; null when the
    /// font is not installed (one error line the first time).
    TTF_Font* text(int pixels);

    /// The bitmap strike of the emoji font, in px.
    static constexpr int kEmojiStrike = 109;

private:
    /// Starts SDL_ttf for these fonts; false (and one error line) when it cannot.
    bool start();
    /// Remembers a font that failed, so its error is written once, not every frame.
    TTF_Font* open(const char* path, int size, bool& failed);

    bool started_ = false, startFailed_ = false;
    bool emojiFailed_ = false, textFailed_ = false;
    TTF_Font* emoji_ = nullptr;
    std::map<int, TTF_Font*> text_;
};

}  // namespace pr
