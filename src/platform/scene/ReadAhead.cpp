/*
 * Keeps one scene parse running or finished ahead of need and tells subscribers when it changes. A
 * switch or a read() starts a parse on a worker, deliver() announces it once when it is ready, and
 * take() hands it over. scene_ and ahead_ describe the current parse, and parseTold_ whether its
 * news is out.
 */
#include "platform/scene/ReadAhead.h"

#include "platform/scene/Assets.h"
#include "platform/scene/Project.h"

namespace pr {

// Owned by the service and only weakly held by subscriptions. Ids start at 1, so the 0 of an empty
// subscription matches no entry.
struct ReadAhead::Listeners {
    std::vector<std::pair<uint64_t, Listener>> all;
    uint64_t next = 1;
};

ReadAhead::Subscription& ReadAhead::Subscription::operator=(Subscription&& o) noexcept {
    if (this != &o) {
        // The listener held so far is unregistered first; otherwise its entry would stay with no
        // subscription able to remove it.
        end();
        listeners_ = std::exchange(o.listeners_, {});
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void ReadAhead::Subscription::end() {
    if (auto l = listeners_.lock())
        std::erase_if(l->all, [this](const auto& entry) { return entry.first == id_; });
    listeners_.reset();
}

ReadAhead::ReadAhead(const Project& project, const Assets& assets, Workers& workers)
    : project_(project), assets_(assets), workers_(workers), listeners_(std::make_shared<Listeners>()) {}

ReadAhead::~ReadAhead() = default;

ReadAhead::Subscription ReadAhead::listen(Listener listener) {
    const uint64_t id = listeners_->next++;
    listeners_->all.emplace_back(id, std::move(listener));
    return Subscription(listeners_, id);
}

void ReadAhead::tell(News news) {
    // A listener may end its own or another's subscription as it hears the
    // news: each is looked up again before it is told.
    std::vector<uint64_t> ids;
    // A listener added during the news is not in this list and first hears the next piece.
    for (const auto& [id, listener] : listeners_->all) ids.push_back(id);
    for (uint64_t id : ids)
        for (const auto& [at, listener] : listeners_->all)
            if (at == id) {
                // Called through a copy, because the call may erase this entry or make the vector
                // reallocate. The break is needed for the same reason: the loop's iterators may no
                // longer be valid.
                Listener told = listener;
                told(news);
                break;
            }
}

bool ReadAhead::start(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(project_.scenes.size())) return false;
    const std::string path = assets_.resolve(project_.scenes[buildIndex]);
    const Assets& assets = assets_;
    scene_ = buildIndex;
    parseTold_ = false;
    ahead_ = startLater<ParsedSceneFiles>(workers_, [path, &assets] {
        return parseSceneFiles(path, [&assets](const std::string& name) { return assets.resolve(name); });
    });
    return true;
}

void ReadAhead::read(int buildIndex) {
    // After take() the index still matches but the parse is gone, so the same scene is parsed
    // again.
    if (buildIndex == scene_ && ahead_.valid()) return;
    if (start(buildIndex)) tell(News::Changed);
}

void ReadAhead::readProjectsChoice() {
    read(project_.sceneAhead(shown_));
}

bool ReadAhead::soon() const {
    return scene_ != project_.sceneAhead(shown_);
}

const ParsedSceneFiles* ReadAhead::parsed() const {
    if (scene_ < 0 || !ahead_.valid()) return nullptr;
    if (!ahead_.ready()) return nullptr;
    return &ahead_.get();
}

const ParsedSceneFiles* ReadAhead::parsed(int buildIndex) const {
    return buildIndex == scene_ ? parsed() : nullptr;
}

Later<ParsedSceneFiles> ReadAhead::take(int buildIndex) {
    if (buildIndex != scene_) return {};
    return std::exchange(ahead_, {});
}

void ReadAhead::switched(int shown) {
    shown_ = shown;
    // Cleared first because start() changes nothing for -1, and the old scene would otherwise
    // still count as read ahead.
    scene_ = -1;
    ahead_ = {};
    start(project_.sceneAhead(shown));
    tell(News::Switched);
}

void ReadAhead::deliver() {
    if (parseTold_ || !parsed()) return;
    // Set before telling: a listener that calls read() here starts another parse and resets the
    // flag, and that parse must still get its own news.
    parseTold_ = true;
    tell(News::Parsed);
}

}  // namespace pr
