// playroom_skeleton: the bare program the game's start and memory are weighed
// against. It does what any SDL game must before its first frame: SDL with a
// window and a renderer, the mixer, one Box2D world, one drawn frame; plus the
// textures of the pictures the given scenes and their prefabs name, uploaded from blank pixels
// of the sizes the game uploads at this window height, and with --clips the
// sound registry as the game holds it in those scenes: the music streamed, the
// other sounds decoded as the mixer holds them (those kept to other scenes left out).
//
//   playroom_skeleton ASSETS WxH [--clips] [--headless] SCENE.json...
//
// Prints what it holds: texture bytes and PCM bytes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <zlib.h>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

/// A JSON file of the build's assets: the scene data and the picture list are
/// gzip-compressed, which gzread inflates (and reads any other file as it is).
json readJson(const fs::path& file) {
    std::string text;
    if (gzFile in = gzopen(file.c_str(), "rb")) {
        char buffer[64 * 1024];
        for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
        gzclose(in);
    }
    return json::parse(text, nullptr, false);
}

/// Every picture a scene file names, and those of the prefabs it places.
void collect(const fs::path& assets, const json& j, std::set<std::string>& names, std::set<std::string>& prefabs) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.starts_with("pictures/") || s.starts_with("emoji:")) names.insert(s);
        if (s.starts_with("prefabs/") && s.ends_with(".json") && prefabs.insert(s).second)
            collect(assets, readJson(assets / s), names, prefabs);
    } else if (j.is_structured()) {
        for (const json& child : j) collect(assets, child, names, prefabs);
    }
}

struct Size {
    int w, h;
};

/// The pixel sizes the game uploads for `names` in this window: the smallest
/// prepared scale at least the canvas' (the smaller of window width /
/// reference width and window height / reference height), shrunk to the
/// canvas' scale when that is smaller.
std::vector<Size> textureSizes(const fs::path& assets, const std::set<std::string>& names, int windowWidth,
                               int windowHeight) {
    json list = readJson(assets / "textures/pictures.json");
    json project = readJson(assets / "project.json");
    json reference = project.contains("referenceResolution") ? project["referenceResolution"] : json{1920, 1080};
    float canvas = std::min(windowWidth / reference[0].get<float>(), windowHeight / reference[1].get<float>());
    float want = std::clamp(std::ceil(canvas * 4) / 4, 0.5f, 2.0f);
    std::vector<float> scales = list["scales"].get<std::vector<float>>();
    float k = scales.back();
    for (float s : scales)
        if (s >= want) {
            k = s;
            break;
        }
    // A picture prepared larger than the window shows it is decoded at the
    // canvas' own scale (at least half size), as the game decodes it.
    const float shown = std::min(k, std::clamp(canvas, 0.5f, 2.0f));
    std::vector<Size> sizes;
    for (const std::string& name : names) {
        if (!list["pictures"].contains(name)) continue;
        const json& entry = list["pictures"][name];
        int w = entry["size"][0], h = entry["size"][1];
        if (entry["files"].size() == 1) sizes.push_back({w, h});  // an emoji: one box at every scale
        else sizes.push_back({std::max(1, int(std::lround(w * shown))), std::max(1, int(std::lround(h * shown)))});
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: playroom_skeleton ASSETS WxH [--clips] [--headless] SCENE.json...\n");
        return 2;
    }
    fs::path assets = argv[1];
    int w = 1280, h = 720;
    if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
    bool clips = false, headless = false;
    std::set<std::string> names, prefabs, sceneNames;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--clips") clips = true;
        else if (a == "--headless") headless = true;
        else {
            collect(assets, readJson(assets / a), names, prefabs);
            sceneNames.insert(fs::path(a).stem().string());
        }
    }
    if (headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;
    if (headless) {
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(offscreen);
    } else {
        window = SDL_CreateWindow("skeleton", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_SHOWN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    }
    if (!renderer) return 1;
    // The game's mono output, so clips take the same bytes; on SDL's silent
    // driver when there is no sound device, as the game falls back to.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) return 1;
    }
    Mix_AllocateChannels(64);
    b2World world(b2Vec2(0, -9.8f));
    world.Step(1.0f / 60, 8, 3);

    size_t textureBytes = 0, pcmBytes = 0;
    std::vector<SDL_Texture*> textures;
    for (Size s : textureSizes(assets, names, w, h)) {
        SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!blank) continue;
        textures.push_back(SDL_CreateTextureFromSurface(renderer, blank));
        SDL_FreeSurface(blank);
        textureBytes += size_t(s.w) * s.h * 4;
    }
    std::vector<Mix_Chunk*> chunks;
    Mix_Music* music = nullptr;
    if (clips) {
        // The sound registry as the game holds it in these scenes: the music
        // streamed, every other sound decoded but those kept to other scenes.
        json registry = readJson(assets / "prefabs/AudioManager.json")["components"][0]["sounds"];
        for (size_t i = 0; i < registry.size(); ++i) {
            const json& entry = registry[i];
            const fs::path file = assets / entry["clip"].get<std::string>();
            if (i == 0) {
                if ((music = Mix_LoadMUS(file.c_str()))) Mix_PlayMusic(music, -1);
                continue;
            }
            if (entry.contains("scenes")) {
                bool used = false;
                for (const json& scene : entry["scenes"]) used = used || sceneNames.count(scene.get<std::string>());
                if (!used) continue;
            }
            if (Mix_Chunk* c = Mix_LoadWAV(file.c_str())) chunks.push_back(c), pcmBytes += c->alen;
        }
    }

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 135, 206, 235, 255);
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : textures) SDL_RenderCopy(renderer, t, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::printf("skeleton %dx%d: %zu textures, %zu texture bytes, %zu clips, %zu PCM bytes\n", w, h, textures.size(),
                textureBytes, chunks.size(), pcmBytes);

    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    Mix_FreeMusic(music);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (offscreen) SDL_FreeSurface(offscreen);
    SDL_Quit();
    return 0;
}
