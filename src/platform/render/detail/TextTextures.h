#pragma once
// Rendered lines of text, one texture per drawing owner (a Text component, an
// object's overlay label). A texture is made again only when the owner's
// text or look changes; owners that stop drawing lose theirs after a while.
//
// Text is rendered white and tinted when drawn, so colour changes and fades
// cost nothing.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace pr {

class Fonts;

struct TextLook {
    int pixels = 16;     // font size in target pixels
    int wrapPixels = 0;  // longest line in target pixels; 0 breaks at newlines only
    int align = 0;       // lines within the block: -1 left, 0 centred, 1 right
    bool operator==(const TextLook&) const = default;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for empty text or when it cannot render
    int width = 0, height = 0;       // pixels
};

class TextTextures {
public:
    TextTextures(SDL_Renderer* target, Fonts& fonts) : target_(target), fonts_(fonts) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    const TextTexture& get(const void* owner, const std::string& text, TextLook look);
    /// Ends a drawn frame; now and then drops the textures nobody drew lately.
    void endFrame();

private:
    struct Entry {
        std::string text;
        TextLook look;
        TextTexture drawn;
        std::uint64_t usedIn = 0;
    };
    void render(Entry& e);

    SDL_Renderer* target_;
    Fonts& fonts_;
    std::unordered_map<const void*, Entry> byOwner_;
    std::uint64_t frame_ = 1;
};

}  // namespace pr
