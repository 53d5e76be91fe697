#pragma once
// Scenes by build index. A switch asked for during a frame happens at the end
// of that frame: the running scene ends (objects kept across loads stay), the
// new one is read, created, awoken and started before the next frame. The
// files read ahead (ReadAhead) are what a switch to that scene builds from,
// and the read-ahead hears of every switch.
#include <functional>
#include <string>
#include <utility>

namespace pr {

class Assets;
class ReadAhead;
class SceneTree;
class SceneLoader;
struct LoadedScene;
struct Project;

class SceneManager {
public:
    /// Loads the scenes of `project`, found in `assets`, into `tree`, from the
    /// files `readAhead` parsed when it did; `unloading` runs as a scene is
    /// about to end (the physics world lets its pairs go without messages).
    SceneManager(const Project& project, const Assets& assets, SceneTree& tree, const SceneLoader& loader,
                 ReadAhead& readAhead, std::function<void()> unloading)
        : project_(project), assets_(assets), tree_(tree), loader_(loader), readAhead_(readAhead),
          unloading_(std::move(unloading)) {}

    /// Asks for the scene at `buildIndex` at the end of this frame.
    void loadScene(int buildIndex);
    bool hasPendingLoad() const { return pending_ >= 0; }
    /// Performs the switch asked for; a scene that fails to load is reported
    /// on the error log and the running scene stays.
    void applyPendingLoad();
    /// Loads at once (program start, tests); throws LoadError.
    void loadNow(int buildIndex);

    const std::string& activeSceneName() const;
    /// The name of the scene file at `buildIndex` in the build list (its file
    /// name without folder and extension); empty past either end.
    std::string sceneName(int buildIndex) const;
    int activeBuildIndex() const;
    int sceneCount() const;

private:
    /// The scene at `buildIndex`, built from its files read ahead when they
    /// are, else read now; throws LoadError.
    LoadedScene read(int buildIndex) const;

    const Project& project_;
    const Assets& assets_;
    SceneTree& tree_;
    const SceneLoader& loader_;
    ReadAhead& readAhead_;
    std::function<void()> unloading_;
    int pending_ = -1;
};

}  // namespace pr
