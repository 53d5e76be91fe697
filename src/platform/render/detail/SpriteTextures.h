#pragma once
// The textures of one renderer, made from the cache's pictures on first use (the
// pixels are given back once the texture holds them) and kept by sprite name
// until the renderer goes or a scene that does not show them is drawn.
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace pr {

class PictureCache;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null only when SDL could not make one
    float aspect = 1;                // width / height of the picture
};

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* target, PictureCache& pictures) : target_(target), pictures_(pictures) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture for a sprite name (the magenta placeholder when it cannot load).
    const SpriteTexture& get(const std::string& name);
    /// Frees the texture of `name`, if there is one.
    void drop(const std::string& name);
    /// Frees every texture but those of `names`.
    void keepOnly(const std::unordered_set<std::string>& names);
    bool has(const std::string& name) const { return byName_.contains(name); }
    /// How many sprite textures are held.
    size_t count() const { return byName_.size(); }
    /// How many sprite textures were made since the start.
    size_t made() const { return made_; }
    /// The soft round dot particles are drawn with when they have no sprite.
    SDL_Texture* dot();

private:
    SDL_Renderer* target_;
    PictureCache& pictures_;
    std::unordered_map<std::string, SpriteTexture> byName_;
    SDL_Texture* dot_ = nullptr;
    size_t made_ = 0;
};

}  // namespace pr
