#pragma once
// Reading the next scene ahead while one is shown. Its scene file and the
// prefabs it places are parsed on a worker (Workers.h), so that the switch to it
// only builds objects; whoever makes its pictures and sounds (the renderer,
// the sound registry) is told, and has them ready by the switch.
//
// Which scene: after every load (a reload of the same scene too), the one the
// project reads ahead of it (scenesAhead: the menu's Play scene, a play
// scene's menu), parsed anew each time; while a menu tile is held, the tile's
// scene, which is `soon`: a switch a tap away.
//
// Listeners hear the news on the main thread, as it happens: a switch, another
// scene read ahead, and (told once a frame, by deliver()) the files of the
// scene read ahead parsed. They ask the rest of this service; none keeps a
// copy of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Workers.h"
#include "platform/scene/SceneFiles.h"

namespace pr {

class Assets;
struct Project;

class ReadAhead {
public:
    enum class News {
        Switched,  ///< a scene was loaded, a reload too; a new scene is read ahead
        Changed,   ///< another scene (or none) is read ahead while the same one is shown
        Parsed,    ///< the files of the scene read ahead are parsed
    };
    using Listener = std::function<void(News)>;
    struct Listeners;

    /// Keeps a listener registered while it lives. It may outlive the service.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<Listeners> listeners, uint64_t id)
            : listeners_(std::move(listeners)), id_(id) {}
        Subscription(Subscription&& o) noexcept { *this = std::move(o); }
        Subscription& operator=(Subscription&& o) noexcept;
        ~Subscription() { end(); }
        /// Stops the news for this listener.
        void end();

    private:
        std::weak_ptr<Listeners> listeners_;
        uint64_t id_ = 0;
    };

    /// Scene files are found through `assets` and parsed on `workers`, which
    /// must outlive the service.
    ReadAhead(const Project& project, const Assets& assets, Workers& workers);
    /// Waits for a parse under way.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    /// Reads `buildIndex` ahead in place of the scene read ahead now, when a
    /// switch to it is near (its tile is pressed). Nothing happens for the
    /// scene already read ahead, nor for a build index past either end.
    void read(int buildIndex);
    /// Back to the scene the project reads ahead of the one shown (a press
    /// taken back).
    void readProjectsChoice();

    /// The build index read ahead now; -1 for none.
    int scene() const { return scene_; }
    /// Whether the scene read ahead is not the one the project reads ahead of
    /// the scene shown: a pressed tile's, a switch a tap away.
    bool soon() const;
    /// The files parsed for the scene read ahead, once the parse is through;
    /// null while it is not (or nothing is read ahead).
    const ParsedSceneFiles* parsed() const;
    /// The same for `buildIndex`; null when another scene is read ahead.
    const ParsedSceneFiles* parsed(int buildIndex) const;

    /// `listener` hears every piece of news until the subscription ends.
    [[nodiscard]] Subscription listen(Listener listener);

    /// The parse of `buildIndex`, handed over once to the scene manager that
    /// loads it (a later load reads the file again); an empty one when
    /// another scene is read ahead. The news of the switch follows.
    Later<ParsedSceneFiles> take(int buildIndex);
    /// Told by the scene manager once the scene at `shown` has started: reads
    /// the project's choice ahead of it and tells of the switch.
    void switched(int shown);
    /// Tells of a parse that is through; once a frame (Engine::frame).
    void deliver();

private:
    /// Parses `buildIndex` anew; false (and nothing changed) for a build index past either end.
    bool start(int buildIndex);
    void tell(News news);

    const Project& project_;
    const Assets& assets_;
    Workers& workers_;
    int shown_ = -1;
    int scene_ = -1;
    bool parseTold_ = false;
    Later<ParsedSceneFiles> ahead_;
    std::shared_ptr<Listeners> listeners_;
};

}  // namespace pr
