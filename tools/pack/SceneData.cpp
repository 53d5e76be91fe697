/*
 * Copies the project, scene and prefab data into the build, making JSON compact by parsing it and
 * dumping it again. copySceneData chooses the files and keeps their relative paths, while
 * copyCompact rewrites one file at a time.
 */
#include "SceneData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace pack {
namespace {

bool copyCompact(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!in.eof() && !in) return false;
    if (from.extension() == ".json") {
        // With exceptions off, bad JSON yields a discarded value and text keeps its original
        // bytes.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded()) text = j.dump() + "\n";
    }
    fs::create_directories(to.parent_path());
    std::ofstream out(to, std::ios::binary);
    out << text;
    return bool(out);
}

}  // namespace

bool copySceneData(const std::string& sourceAssets, const std::string& outAssets) {
    const fs::path source(sourceAssets), out(outAssets);
    bool ok = copyCompact(source / "project.json", out / "project.json");
    for (const char* folder : {"scenes", "prefabs"}) {
        if (!fs::is_directory(source / folder)) continue;
        fs::remove_all(out / folder);  // a scene deleted from the sources leaves the build too
        // copyCompact stands left of the && so that one failed file doesn't stop the rest from
        // being copied.
        for (const auto& entry : fs::recursive_directory_iterator(source / folder))
            if (entry.is_regular_file())
                ok = copyCompact(entry.path(), out / fs::relative(entry.path(), source)) && ok;
    }
    if (!ok) std::fprintf(stderr, "playroom-pack: cannot copy the scene data to %s\n", outAssets.c_str());
    return ok;
}

}  // namespace pack
