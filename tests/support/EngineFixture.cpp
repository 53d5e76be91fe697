#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/WavWriter.h"

namespace pr::test {

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "playroom-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer; the result points into
    // templ and is copied before that goes.
    char* made = mkdtemp(templ.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    std::filesystem::path p = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

json obj(const std::string& name, json extra) {
    json o = std::move(extra);
    o["name"] = name;
    return o;
}

json scene(const std::string& name, json objects) { return {{"name", name}, {"objects", std::move(objects)}}; }

std::string nestedChildren(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "D", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

void RunningEngineTest::SetUp() { Log::clearCaptured(); }

void RunningEngineTest::TearDown() {
    engine.reset();
    Log::clearCaptured();
}

void EngineTest::start(const std::vector<json>& scenes, json projectExtra) {
    json project = {
        {"scenes", json::array()},
        {"tags", {"Untagged", "diamond", "music", "horse", "seat", "Player", "dull", "box", "cupboard", "fridge",
                  "cabin", "oven", "hand", "face", "hut", "panel", "items", "cloths", "plate", "food", "mask",
                  "crown"}},
        {"layers", {"Default", "UI", "panel", "player", "horse", "horseout", "item"}},
    };
    for (auto it = projectExtra.begin(); it != projectExtra.end(); ++it) project[it.key()] = it.value();
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::string file = "scenes/s" + std::to_string(i) + ".json";
        assets.write(file, scenes[i].dump(1));
        project["scenes"].push_back(file);
    }
    assets.write("project.json", project.dump(1));
    EngineOptions o;
    o.headless = true;
    o.assetsRoot = assets.path();
    o.prefsFolder = prefs.path();
    o.seed = 1;
    o.adSettings = adSettings;
    o.workerThreads = workerThreads;
    forTests(o);
    o.types = types;
    engine = std::make_unique<Engine>(o);
    engine->scenes().loadNow(0);
}

std::string EngineTest::sound(const std::string& name, double seconds) {
    std::filesystem::create_directories(assets.file("sounds"));
    std::string asset = "sounds/" + name + ".wav";
    // Length is in frames at 44100 a second: 0.5 seconds gives 22050, with fractions cut off. The
    // returned path is relative to the assets root, as the scene json needs it.
    writeWav(assets.file(asset), static_cast<int64_t>(seconds * 44100));
    return asset;
}

GameObject& RunningEngineTest::find(const std::string& path) const {
    GameObject* o = engine->tree().findPath(path);
    if (!o) throw std::runtime_error("no object at path " + path);
    return *o;
}

void RunningEngineTest::liftCurtain() {
    for (int frame = 0; frame < 600; ++frame) {
        GameObject* curtain = engine->tree().findPath("Canvas/Loading");
        if (!curtain || !curtain->activeInHierarchy()) return;
        engine->frame(1.0 / 60);
    }
    throw std::runtime_error("the loading curtain is still up after 10 s");
}

void forTests(EngineOptions& options) {
    options.builtInAssets = {PLAYROOM_GENERATED_ASSETS, PLAYROOM_SOURCE_ASSETS};
    options.types = {registerProgramTypes};
}

}  // namespace pr::test
