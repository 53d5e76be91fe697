#pragma once
// What covers a scene while its pictures come in: a loading curtain's panel.
//
// A scene that opens under a curtain is drawn at once: the renderer makes
// the panel's pictures on its first frame and lets the others decode on
// workers behind it (expect), drawing each as it comes; while the panel is
// up nothing behind it is drawn. The curtain asks whether they are all in
// before it lifts (whenAllIn). Where nothing draws (a headless run) nothing
// is expected, so a curtain lifts when its own animation says.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pr {

class Component;
class GameObject;
class PictureCache;

class SceneCover {
public:
    /// `pictures` must outlive the service.
    explicit SceneCover(PictureCache& pictures) : pictures_(pictures) {}

    /// The panel of the running scene's curtain (its LoadingCurtain sets it as
    /// the scene loads): while it is active, draws show it alone.
    void cover(GameObject& panel);
    /// The curtain's panel while it is up (active in its scene); null otherwise.
    const GameObject* panel() const;

    /// A scene's first draw found `names` still decoding on workers (none: all in).
    void expect(std::vector<std::string> names);
    /// True when no expected picture is still decoding.
    bool allIn() const { return expected_.empty(); }
    /// Runs `then` as `handler` of `caller` in the delivery step of the frame
    /// in which the last expected picture is in (in the next one when all are
    /// in already), unless the component has ended by then.
    void whenAllIn(Component& caller, const char* handler, std::function<void()> then);
    /// Once a frame (Engine::frame): drops what came in, and runs the waiting
    /// calls once nothing is left. Does nothing while nothing is expected or waits.
    void deliver();

private:
    struct Waiting {
        std::weak_ptr<Component> caller;
        const char* handler;
        std::function<void()> then;
    };

    PictureCache& pictures_;
    std::weak_ptr<GameObject> panel_;
    std::vector<std::string> expected_;
    std::vector<Waiting> waiting_;
};

}  // namespace pr
