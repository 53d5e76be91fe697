#include "Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include <webp/encode.h>

#include "Masks.h"
#include "SceneData.h"
#include "platform/pictures/Sprites.h"
#include "platform/pictures/Surfaces.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace pack {
namespace {

// The same font and strike the game drew emoji with before they were prepared.
const char* const kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiStrike = 109;
constexpr int kMaxSide = 4096;
// Rows of one strip: the game decodes a picture's strips side by side.
constexpr int kStripRows = 256;
// libwebp's lossless effort, 0 to 9: 8 is 1% smaller than 6 for twice the
// time (a few seconds); 9 is 5% smaller but takes minutes.
constexpr int kWebpEffort = 8;
// Near-lossless level of the drawn SVGs (100 is lossless): 40 lets a pixel of
// a smooth stretch (a soft edge, a gradient) move by up to 4 of 255 per
// channel, which nobody sees, while flat colour and hard edges stay exact.
// About a sixth smaller than lossless for this art.
constexpr int kSvgNearLossless = 40;

bool isSvgName(const std::string& s) {
    return s.starts_with("pictures/") && s.size() > 4 && SDL_strcasecmp(s.c_str() + s.size() - 4, ".svg") == 0;
}
bool isEmojiName(const std::string& s) { return s.starts_with("emoji:") && s.size() > 6; }

/// Every picture name in a scene or prefab file, wherever it stands: sprite
/// fields, lists of sprites, prefab overrides.
void collect(const json& j, std::set<std::string>& names) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (isSvgName(s) || isEmojiName(s)) names.insert(s);
    } else if (j.is_structured()) {
        for (const json& child : j) collect(child, names);
    }
}

/// The pictures the scenes and prefabs name; `shaped` gets those a press
/// may take by their shape (Masks.h).
std::set<std::string> picturesNamed(const fs::path& assets, std::set<std::string>& shaped) {
    std::set<std::string> names;
    for (const char* folder : {"scenes", "prefabs"}) {
        if (!fs::is_directory(assets / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            json j = json::parse(in, nullptr, false);
            if (j.is_discarded()) {
                std::fprintf(stderr, "playroom-pack: %s is not JSON\n", entry.path().c_str());
                continue;  // the game's loader reports the file itself
            }
            collect(j, names);
            collectShaped(j, shaped);
        }
    }
    return names;
}

/// "1f48e" for 💎; code points joined by '-' ("1f3f3-fe0f").
std::string codePoints(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        int len = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        uint32_t cp = len == 1 ? c : c & (0xff >> (len + 1));
        for (int k = 1; k < len && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3f);
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s%x", out.empty() ? "" : "-", cp);
        out += hex;
        i += len;
    }
    return out;
}

std::string scaleFolder(float k) {
    char s[32];
    std::snprintf(s, sizeof s, "%gx", k);
    return s;
}

/// The width and height on the SVG's root element (as the game reads them).
bool declaredSize(const fs::path& svg, int& w, int& h) {
    std::ifstream in(svg);
    std::string head(2048, '\0');
    in.read(head.data(), head.size());
    head.resize(in.gcount());
    size_t at = head.find("<svg");
    if (at == std::string::npos) return false;
    auto number = [&](const char* attr) {
        size_t p = head.find(attr, at);
        return p == std::string::npos ? 0 : std::atoi(head.c_str() + p + std::strlen(attr));
    };
    w = number(" width=\"");
    h = number(" height=\"");
    return w > 0 && h > 0;
}

/// `s` (RGBA32) as lossless WebP, or near-lossless at `nearLossless` below
/// 100. Lossy WebP is no help here: for flat art with sharp edges it is larger
/// than lossless at any quality that keeps the edges clean. Exact keeps the
/// colour under transparent pixels (the SVG drawer fills it from the opaque
/// neighbours), so a texture's edges filter without a dark fringe.
bool encodeWebp(SDL_Surface* s, int nearLossless, std::vector<uint8_t>& bytes) {
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kWebpEffort) || !WebPPictureInit(&picture))
        return false;
    config.exact = 1;
    config.near_lossless = nearLossless;
    picture.use_argb = 1;
    picture.width = s->w;
    picture.height = s->h;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    bool ok = WebPPictureImportRGBA(&picture, static_cast<const uint8_t*>(s->pixels), s->pitch) &&
              WebPEncode(&config, &picture);
    if (ok) bytes.assign(writer.mem, writer.mem + writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    return ok;
}

bool save(SDL_Surface* s, int nearLossless, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::vector<uint8_t> bytes;
    bool ok = s && encodeWebp(s, nearLossless, bytes);
    if (ok) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ok = bool(out);
    }
    if (!ok) std::fprintf(stderr, "playroom-pack: cannot write %s\n", file.c_str());
    SDL_FreeSurface(s);
    return ok;
}

/// Saves `s` (RGBA32) as strips of kStripRows rows, "name.webp" when one is
/// enough, else "name.0.webp", "name.1.webp"...; frees `s`. The files' names,
/// relative to `out`, are added to `files`.
bool saveStrips(SDL_Surface* s, int nearLossless, const fs::path& out, const std::string& name, json& files) {
    if (!s) return false;
    const int count = (s->h + kStripRows - 1) / kStripRows;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        std::string file = count == 1 ? name + ".webp" : name + "." + std::to_string(i) + ".webp";
        int rows = std::min(kStripRows, s->h - i * kStripRows);
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, s->w, rows, 32, SDL_PIXELFORMAT_RGBA32);
        for (int r = 0; strip && r < rows; ++r)
            std::memcpy(static_cast<Uint8*>(strip->pixels) + size_t(r) * strip->pitch,
                        static_cast<const Uint8*>(s->pixels) + size_t(i * kStripRows + r) * s->pitch, size_t(s->w) * 4);
        ok = save(strip, nearLossless, out / file);
        files.push_back(file);
    }
    SDL_FreeSurface(s);
    return ok;
}

bool prepareSvg(const fs::path& source, const std::string& name, const fs::path& out,
                const std::vector<float>& scales, bool shaped, json& entry) {
    int w = 0, h = 0;
    if (!declaredSize(source / name, w, h)) {
        std::fprintf(stderr, "playroom-pack: %s declares no width and height\n", name.c_str());
        return false;
    }
    entry = {{"size", {w, h}}, {"files", json::array()}};
    std::string stem = fs::path(name).replace_extension().string();
    for (float k : scales) {
        while (k > scales.front() && std::max(w, h) * k > kMaxSide) k -= 0.25f;
        SDL_RWops* rw = SDL_RWFromFile((source / name).c_str(), "rb");
        SDL_Surface* s = rw ? pr::toRgba32(IMG_LoadSizedSVG_RW(rw, int(w * k + 0.5f), int(h * k + 0.5f))) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s) std::fprintf(stderr, "playroom-pack: cannot draw %s: %s\n", name.c_str(), IMG_GetError());
        if (shaped && k == scales.front())
            if (json mask = alphaMask(s, w, h); !mask.is_null()) entry["mask"] = mask;
        json strips = json::array();
        if (!saveStrips(s, kSvgNearLossless, out, "textures/" + scaleFolder(k) + "/" + stem, strips)) return false;
        entry["files"].push_back(strips);
    }
    return true;
}

bool prepareEmoji(TTF_Font* font, const std::string& name, const fs::path& out, bool shaped, json& entry) {
    std::string text = name.substr(6);
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        std::fprintf(stderr, "playroom-pack: cannot draw %s: %s\n", name.c_str(), TTF_GetError());
        return false;
    }
    // The font's colour emoji are bitmaps of about 136 px: the square box
    // around the glyph as the font draws it holds every pixel the font has,
    // and the renderer's filtering enlarges it for a larger use as well as a
    // larger texture would. The picture's size stays the 256 px box.
    const int side = std::min(pr::kEmojiBox, std::max(glyph->w, glyph->h));
    SDL_Surface* boxed = pr::fitInBox(glyph, side, side);
    json mask = shaped ? alphaMask(boxed, pr::kEmojiBox, pr::kEmojiBox) : json(), strips = json::array();
    if (!saveStrips(boxed, 100, out, "textures/emoji/" + codePoints(text), strips)) return false;
    entry = {{"size", {pr::kEmojiBox, pr::kEmojiBox}}, {"files", json::array({strips})}};
    if (!mask.is_null()) entry["mask"] = mask;
    return true;
}

}  // namespace

bool preparePictures(const std::string& sourceAssets, const std::string& outAssets, const std::vector<float>& scales) {
    if (scales.empty()) return false;
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont(kEmojiFont, kEmojiStrike) : nullptr;
    json pictures = json::object();
    bool ok = true;
    std::set<std::string> shaped;
    for (const std::string& name : picturesNamed(sourceAssets, shaped)) {
        json entry;
        if (isEmojiName(name)) {
            if (!font) {
                std::fprintf(stderr, "playroom-pack: no emoji font (%s) for %s\n", kEmojiFont, name.c_str());
                ok = false;
                continue;
            }
            ok = prepareEmoji(font, name, outAssets, shaped.contains(name), entry) && ok;
        } else if (fs::exists(fs::path(sourceAssets) / name)) {
            ok = prepareSvg(sourceAssets, name, outAssets, scales, shaped.contains(name), entry) && ok;
        } else {
            continue;  // a missing picture is the scene's error, reported by the game
        }
        if (!entry.is_null()) pictures[name] = entry;
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    json manifest = {{"scales", scales}, {"pictures", pictures}};
    fs::create_directories(fs::path(outAssets) / "textures");
    return writeGzip((fs::path(outAssets) / "textures" / "pictures.json").string(), manifest.dump() + "\n") && ok;
}

bool drawIcon(const std::string& svg, int side, const std::string& png) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    // The picture fills the middle four fifths of a sky-coloured square: the
    // safe zone of a round or squircle home-screen mask.
    const int inner = side * 4 / 5;
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* art = rw ? pr::toRgba32(IMG_LoadSizedSVG_RW(rw, inner, inner)) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = art && icon;
    if (ok) {
        SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0xbf, 0xe6, 0xff, 0xff));
        SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
        SDL_Rect at{(side - art->w) / 2, (side - art->h) / 2, art->w, art->h};
        ok = SDL_BlitSurface(art, nullptr, icon, &at) == 0 && IMG_SavePNG(icon, png.c_str()) == 0;
    }
    if (!ok) std::fprintf(stderr, "playroom-pack: cannot draw the icon %s from %s: %s\n", png.c_str(), svg.c_str(),
                          IMG_GetError());
    SDL_FreeSurface(art);
    SDL_FreeSurface(icon);
    IMG_Quit();
    SDL_Quit();
    return ok;
}

}  // namespace pack
