/*
 * Turns scene files into compact gzip files: copySceneData walks the sources and hands each file
 * to copyCompact, which reprints JSON without whitespace and passes it to writeGzip. Each file is
 * held whole in memory. writeGzip creates no folders, so its callers must do so first.
 */
#include "SceneData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <zlib.h>

namespace fs = std::filesystem;

namespace pack {
namespace {

bool copyCompact(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // A file that can't be opened fails here, before anything is written; an empty one goes on.
    if (!in.eof() && !in) return false;
    fs::create_directories(to.parent_path());
    if (from.extension() == ".json") {
        // With exceptions off, malformed text gives a discarded value and falls through to the
        // plain copy below.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded()) return writeGzip(to.string(), j.dump() + "\n");
    }
    std::ofstream out(to, std::ios::binary);
    out << text;
    return bool(out);
}

}  // namespace

bool writeGzip(const std::string& file, const std::string& text) {
    z_stream z{};
    // 16 + the largest window: a gzip header (mtime 0) around the deflate stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // Sized for the worst case, so a single deflate call with Z_FINISH can end the stream.
    std::string packed(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (!done) return false;
    std::ofstream out(file, std::ios::binary);
    out << packed;
    return bool(out);
}

bool copySceneData(const std::string& sourceAssets, const std::string& outAssets) {
    const fs::path source(sourceAssets), out(outAssets);
    bool ok = copyCompact(source / "project.json", out / "project.json");
    for (const char* folder : {"scenes", "prefabs"}) {
        if (!fs::is_directory(source / folder)) continue;
        fs::remove_all(out / folder);  // a scene deleted from the sources leaves the build too
        // The copy stands before `ok`, so one failure doesn't stop the rest; scenes/a/b.json keeps
        // its subfolder under `out`.
        for (const auto& entry : fs::recursive_directory_iterator(source / folder))
            if (entry.is_regular_file())
                ok = copyCompact(entry.path(), out / fs::relative(entry.path(), source)) && ok;
    }
    if (!ok) std::fprintf(stderr, "playroom-pack: cannot copy the scene data to %s\n", outAssets.c_str());
    return ok;
}

}  // namespace pack
