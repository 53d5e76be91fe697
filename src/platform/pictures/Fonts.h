#pragma once
// The two fonts the game draws with: DejaVu Sans for text and Noto Color
// Emoji for emoji pictures. Opened once, kept for the life of the program.
typedef struct _TTF_Font TTF_Font;

namespace pr {

/// Starts SDL_ttf if nobody has; false (and one error line) when it cannot.
bool startFonts();

/// The colour emoji font at its one bitmap strike (109 px); null when it is
/// not installed (one error line the first time).
TTF_Font* emojiFont();

/// DejaVu Sans at `pixels` px (at least 1), opened once per size; null when the
/// font is not installed (one error line the first time).
TTF_Font* textFont(int pixels);

/// The bitmap strike of the emoji font, in px.
constexpr int kEmojiStrike = 109;

}  // namespace pr
