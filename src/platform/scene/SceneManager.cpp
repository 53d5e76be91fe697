/*
 * Switches scenes in two steps: loadScene() only records an index, and applyPendingLoad() later
 * does the work through loadNow(). The new scene is read whole before the old one is unloaded, so
 * a LoadError while reading leaves the tree as it was.
 */
#include "platform/scene/SceneManager.h"

#include <filesystem>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Project.h"
#include "platform/scene/ReadAhead.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTree.h"

namespace pr {

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    // A later request replaces one that is still waiting.
    pending_ = buildIndex;
}

void SceneManager::applyPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    // Cleared before loading, so a failed scene is not tried again and a request made while the
    // new scene awakes is kept for the next call.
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
    LoadedScene scene = read(buildIndex);
    if (unloading_) unloading_();
    tree_.unloadScene();
    tree_.sceneName = scene.name;
    tree_.buildIndex = buildIndex;
    for (auto& r : scene.roots) tree_.addRoot(r, true);
    tree_.awakeAll();
    tree_.startPending();
    readAhead_.switched(buildIndex);
}

LoadedScene SceneManager::read(int buildIndex) const {
    const std::string path = assets_.resolve(project_.scenes[buildIndex]);
    // Held in a local so that the parsed trees live until loadJson() returns.
    const Later<ParsedSceneFiles> ahead = readAhead_.take(buildIndex);
    const ParsedSceneFiles* parsed = ahead.valid() ? &ahead.get() : nullptr;
    // The files read ahead count only if the scene parsed and its path is the one resolved now;
    // otherwise loadFile() reads afresh and throws for a broken file.
    if (parsed && parsed->scene && parsed->path == path) return loader_.loadJson(*parsed->scene, path, parsed);
    return loader_.loadFile(path);
}

const std::string& SceneManager::activeSceneName() const { return tree_.sceneName; }
std::string SceneManager::sceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
    return std::filesystem::path(project_.scenes[buildIndex]).stem().string();
}

int SceneManager::activeBuildIndex() const { return tree_.buildIndex; }
int SceneManager::sceneCount() const { return static_cast<int>(project_.scenes.size()); }

}  // namespace pr
