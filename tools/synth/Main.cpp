// playroom-synth: writes every sound of the game into one folder.
//
//   playroom-synth OUT_DIR [--espeak PROGRAM | --no-espeak] [--only NAME]...
//
// The output depends only on the code (and espeak-ng's output): the same
// build writes the same bytes every time. Sounds are made in parallel;
// each has its own seeded generator, so the order of work doesn't matter.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Catalogue.h"
#include "core/Wav.h"

#ifndef PLAYROOM_SYNTH_ESPEAK
#define PLAYROOM_SYNTH_ESPEAK ""
#endif

namespace {

struct Options {
    std::string outDir;
    std::string espeak = PLAYROOM_SYNTH_ESPEAK;
    std::vector<std::string> only;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-espeak") o.espeak.clear();
        else if (a == "--espeak" && i + 1 < argc) o.espeak = argv[++i];
        else if (a == "--only" && i + 1 < argc) o.only.push_back(argv[++i]);
        else if (!a.empty() && a[0] != '-' && o.outDir.empty()) o.outDir = a;
        else return false;
    }
    return !o.outDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pr::synth;
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: playroom-synth OUT_DIR [--espeak PROGRAM | --no-espeak] [--only NAME]...\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
        std::fprintf(stderr, "playroom-synth: cannot create %s: %s\n", options.outDir.c_str(), error.message().c_str());
        return 1;
    }
    std::vector<SoundRecipe> recipes = catalogue({options.espeak, options.outDir});
    if (!options.only.empty())
        std::erase_if(recipes, [&](const SoundRecipe& r) { return std::find(options.only.begin(), options.only.end(), r.name) == options.only.end(); });

    std::atomic<std::size_t> nextRecipe{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (std::size_t i; (i = nextRecipe++) < recipes.size();) {
            const SoundRecipe& r = recipes[i];
            const std::string path = (std::filesystem::path(options.outDir) / (r.name + ".wav")).string();
            if (!writeWav(path, r.make())) {
                std::fprintf(stderr, "playroom-synth: cannot write %s\n", path.c_str());
                failed = true;
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    return failed ? 1 : 0;
}
