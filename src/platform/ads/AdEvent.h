#pragma once
// One event of an ad (loaded, failed to load, opening, closed...), which game
// components subscribe to by their own name and the handler's.
//
// The SDK raises events only from its delivery step in the frame, never
// inside the call that caused them. Each subscriber runs through the
// engine's dispatcher, so a missing reference in a handler ends that handler
// with one error line; a subscriber whose component has ended is skipped, and
// one unsubscribed by an earlier handler of the same event is not called.
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Dispatch.h"

namespace pr::ads {

/// What a failed load or show reports.
struct AdError {
    std::string message;
};

/// What a rewarded ad grants when watched to the end.
struct Reward {
    std::string type = "coins";
    double amount = 1;
};

template <class... A>
class AdEvent {
public:
    using Handler = std::function<void(const A&...)>;

    /// Adds `handler` as `name` of `owner`; the same pair may be added twice (it then runs twice).
    void subscribe(Component& owner, const char* name, Handler handler) {
        subs_.push_back({next_++, owner.weak_from_this(), &owner, name, std::move(handler)});
    }
    /// Removes the last subscription of `name` by `owner`, if any.
    void unsubscribe(const Component& owner, const char* name) {
        for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
            if (it->key == &owner && std::string_view(it->name) == name) {
                subs_.erase(std::next(it).base());
                return;
            }
    }
    size_t subscribers() const { return subs_.size(); }

    /// Runs every live subscriber (the SDK's delivery step).
    void fire(const A&... args) {
        std::vector<Sub> now = subs_;  // a handler may subscribe or unsubscribe
        for (const Sub& s : now) {
            if (!stillSubscribed(s.id)) continue;
            std::shared_ptr<Component> c = s.owner.lock();
            if (!c || c->hasEnded()) continue;
            guarded(*c, s.name, [&] { s.handler(args...); });
        }
    }

private:
    struct Sub {
        uint64_t id;
        std::weak_ptr<Component> owner;
        const Component* key;
        const char* name;
        Handler handler;
    };
    bool stillSubscribed(uint64_t id) const {
        for (const Sub& s : subs_)
            if (s.id == id) return true;
        return false;
    }

    std::vector<Sub> subs_;
    uint64_t next_ = 0;
};

}  // namespace pr::ads
