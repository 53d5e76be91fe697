#pragma once
// Scenes by build index. A switch asked for during a frame happens at the end
// of that frame: the running scene ends (objects kept across loads stay), the
// new one is read, created, awoken and started before the next frame.
#include <functional>
#include <future>
#include <string>
#include <utility>

#include "platform/scene/SceneFiles.h"

namespace pr {

class Assets;
class SceneTree;
class SceneLoader;
struct Project;

class SceneManager {
public:
    /// Loads the scenes of `project`, found in `assets`, into `tree`;
    /// `unloading` runs as a scene is about to end (the physics world lets
    /// its pairs go without messages).
    SceneManager(const Project& project, const Assets& assets, SceneTree& tree, const SceneLoader& loader,
                 std::function<void()> unloading)
        : project_(project), assets_(assets), tree_(tree), loader_(loader), unloading_(std::move(unloading)) {}

    /// Asks for the scene at `buildIndex` at the end of this frame.
    void loadScene(int buildIndex);
    bool hasPendingLoad() const { return pending_ >= 0; }
    /// Performs the switch asked for; a scene that fails to load is reported
    /// on the error log and the running scene stays.
    void applyPendingLoad();
    /// Loads at once (program start, tests); throws LoadError.
    void loadNow(int buildIndex);
    /// Reads and parses the scene file at `buildIndex` and its prefabs on a
    /// worker thread, so that a switch to it only builds objects. Every load
    /// does it for the scene read ahead of the loaded one (aheadOf), anew each
    /// time. A switch
    /// to the scene before the parse is through waits for it; a switch
    /// elsewhere ignores it.
    void prefetch(int buildIndex);
    /// Reads `buildIndex` ahead in place of the scene read ahead now, when a
    /// switch to it is near (its button is pressed): a scene other than the
    /// one the project reads ahead has its pictures decoded side by side
    /// (see Renderer). Nothing happens for the scene already read ahead.
    void readAhead(int buildIndex);
    /// The build index being read ahead now; -1 for none.
    int readingAhead() const { return aheadIndex_; }
    /// The files prefetch() parsed for `buildIndex`, once it is through; null
    /// while it is not (or another scene was asked for).
    const ParsedSceneFiles* parsedAhead(int buildIndex) const;

    /// The scene read ahead while `buildIndex` is shown (the project's
    /// `scenesAhead`: the menu's Play scene, a play scene's menu); -1 for none.
    int aheadOf(int buildIndex) const;

    const std::string& activeSceneName() const;
    /// The name of the scene file at `buildIndex` in the build list (its file
    /// name without folder and extension); empty past either end.
    std::string sceneName(int buildIndex) const;
    int activeBuildIndex() const;
    int sceneCount() const;

private:
    const Project& project_;
    const Assets& assets_;
    SceneTree& tree_;
    const SceneLoader& loader_;
    std::function<void()> unloading_;
    int pending_ = -1;
    int aheadIndex_ = -1;
    std::shared_future<ParsedSceneFiles> ahead_;
};

}  // namespace pr
