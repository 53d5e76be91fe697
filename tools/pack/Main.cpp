// playroom-pack: prepares the game's pictures and sounds at build time.
//
//   playroom-pack pictures SOURCE_ASSETS OUT_ASSETS SCALE...
//       Every SVG picture and emoji a scene or prefab names is drawn into WebP
//       strips (an SVG once per scale, near-lossless; an emoji once at the font's
//       own size, lossless), and OUT_ASSETS/textures/pictures.json (gzip) lists them for the game.
//   playroom-pack data SOURCE_ASSETS OUT_ASSETS
//       Copies project.json, scenes/ and prefabs/ with their JSON written compactly, gzip-compressed.
//   playroom-pack ogg QUALITY IN.wav OUT.ogg [IN.wav OUT.ogg]...
//       Encodes 16-bit PCM WAV files as Ogg Vorbis.
//   playroom-pack icon PICTURE.svg SIDE OUT.png
//       Draws a picture into a square PNG icon (the web page's).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Pictures.h"
#include "SceneData.h"
#include "Vorbis.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: playroom-pack pictures SOURCE_ASSETS OUT_ASSETS SCALE...\n"
                 "       playroom-pack data SOURCE_ASSETS OUT_ASSETS\n"
                 "       playroom-pack ogg QUALITY IN.wav OUT.ogg [IN.wav OUT.ogg]...\n"
                 "       playroom-pack icon PICTURE.svg SIDE OUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 4 && args[0] == "pictures") {
        std::vector<float> scales;
        for (size_t i = 3; i < args.size(); ++i) scales.push_back(std::stof(args[i]));
        return pack::preparePictures(args[1], args[2], scales) ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == "data") return pack::copySceneData(args[1], args[2]) ? 0 : 1;
    if (args.size() >= 4 && args[0] == "ogg" && (args.size() - 2) % 2 == 0) {
        float quality = std::stof(args[1]);
        for (size_t i = 2; i + 1 < args.size(); i += 2)
            if (!pack::encodeOgg(args[i], args[i + 1], quality)) return 1;
        return 0;
    }
    if (args.size() == 4 && args[0] == "icon") return pack::drawIcon(args[1], std::stoi(args[2]), args[3]) ? 0 : 1;
    return usage();
}
