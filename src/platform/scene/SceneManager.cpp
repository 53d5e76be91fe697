#include "platform/scene/SceneManager.h"

#include <chrono>
#include <filesystem>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Assets.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Project.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTree.h"

namespace pr {

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::applyPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    pending_ = -1;
    try {
        loadNow(index);
    } catch (const LoadError& e) {
        Log::error(e.what());
    }
}

void SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount())
        throw LoadError("no scene at build index " + std::to_string(buildIndex));
    // Read the new scene before the old one ends, so a broken file leaves the game running.
    const std::string path = assets_.resolve(project_.scenes[buildIndex]);
    LoadedScene scene;
    std::shared_future<ParsedSceneFiles> ahead;
    if (aheadIndex_ == buildIndex) ahead = std::exchange(ahead_, {});  // read once: a later load reads again
    aheadIndex_ = -1;
    const ParsedSceneFiles* parsed = ahead.valid() ? &ahead.get() : nullptr;
    if (parsed && parsed->scene && parsed->path == path)
        scene = loader_.loadJson(*parsed->scene, path, parsed);
    else
        scene = loader_.loadFile(path);
    if (unloading_) unloading_();
    tree_.unloadScene();
    tree_.sceneName = scene.name;
    tree_.buildIndex = buildIndex;
    for (auto& r : scene.roots) tree_.addRoot(r, true);
    tree_.awakeAll();
    tree_.startPending();
    prefetch(aheadOf(buildIndex));
}

void SceneManager::prefetch(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return;
    const Assets& assets = assets_;
    const std::string path = assets.resolve(project_.scenes[buildIndex]);
    aheadIndex_ = buildIndex;
    ahead_ = std::async(std::launch::async, [path, &assets] {
                 return parseSceneFiles(path, [&assets](const std::string& name) { return assets.resolve(name); });
             }).share();
}

void SceneManager::readAhead(int buildIndex) {
    if (buildIndex != aheadIndex_) prefetch(buildIndex);
}

const ParsedSceneFiles* SceneManager::parsedAhead(int buildIndex) const {
    if (buildIndex != aheadIndex_ || !ahead_.valid()) return nullptr;
    if (ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return &ahead_.get();
}

int SceneManager::aheadOf(int buildIndex) const { return project_.sceneAhead(buildIndex); }

const std::string& SceneManager::activeSceneName() const { return tree_.sceneName; }
std::string SceneManager::sceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
    return std::filesystem::path(project_.scenes[buildIndex]).stem().string();
}

int SceneManager::activeBuildIndex() const { return tree_.buildIndex; }
int SceneManager::sceneCount() const { return static_cast<int>(project_.scenes.size()); }

}  // namespace pr
