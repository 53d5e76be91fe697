#pragma once
// The base of every component: the engine's own (image, body, collider,
// audio source...) and the game's.
//
// The engine calls the steps below, always through the dispatcher, which turns
// a MissingReference into one error-log line and goes on with the next event:
//   awake()   the creation step: when the component is created on an active
//             object, or when its object first becomes active;
//   start()   the scene-start step: once, before the component's first update;
//   update()  every frame, in tree order, while enabled on an active object;
//   contact messages after the physics step; pointer events through
//   PointerHandler; onDestroy() at the end of the frame it was destroyed in.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Services.h"

namespace pr {

class GameObject;
class SceneTree;
class RectTransform;
class Collider2D;
struct Collision2D;
struct ClassInfo;
template <class C>
struct ClassBinder;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    RectTransform& transform() const;
    /// The name by which scenes, buttons and delayed calls know the class.
    const std::string& className() const;
    const ClassInfo& classInfo() const { return *info_; }
    /// The registered class as a small number (registration order), the key
    /// of per-class tables; -1 for a component the registry did not make.
    int classId() const { return classId_; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs the method of this component bound under `method` after `seconds` of
    /// scaled time. Every scheduled call runs; pending calls end with the component.
    void invoke(const std::string& method, float seconds);

    /// The engine service of type S, through the scene tree the component's
    /// object is in; throws std::logic_error outside a tree.
    template <class S>
    S& service() const {
        return services().template get<S>();
    }
    const Services& services() const;
    /// The tree the component's object is in; std::logic_error outside one.
    SceneTree& tree() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T& addComponent() const;

    // Engine steps; see the header comment.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    virtual void onEnabledChanged() {}

    // Contact messages, delivered after the physics step.
    virtual void onTriggerEnter2D(Collider2D& other) {}
    virtual void onTriggerStay2D(Collider2D& other) {}
    virtual void onTriggerExit2D(Collider2D& other) {}
    virtual void onCollisionEnter2D(Collision2D& collision) {}

    bool isAwake() const { return awoken_; }
    bool isStarted() const { return started_; }
    bool isMarkedForDestroy() const { return doomed_; }
    /// Ended by the tree (destroyed at a frame's end, or with its scene): no
    /// Ref reaches it any more, whoever still holds it.
    bool hasEnded() const { return ended_; }

private:
    friend class GameObject;
    friend class SceneTree;
    friend struct Registry;

    GameObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
    int classId_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool doomed_ = false;
    bool ended_ = false;
};

inline bool hasEnded(const Component& c) { return c.hasEnded(); }

/// What a pointer event tells its receiver, in window pixels (origin top left).
struct PointerEvent {
    Vec2 position;
    /// Screen pixels moved since the last drag event, y up (as the canvas counts).
    Vec2 delta;
};

/// Components that take pointer events. Pointer down goes to the nearest
/// ancestor of the pressed picture that has one; that object then gets the
/// drags and the pointer up.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) {}
    virtual void onDrag(const PointerEvent& e) {}
    virtual void onPointerUp(const PointerEvent& e) {}
    virtual void onBeginDrag(const PointerEvent& e) {}
    /// Run by the engine right after onPointerDown and onPointerUp, in a
    /// guard of their own: rules a whole family of handlers shares, whatever
    /// each member's own handler does (see DragSteps).
    virtual void afterPointerDown(const PointerEvent& e) {}
    virtual void afterPointerUp(const PointerEvent& e) {}
};

}  // namespace pr

#include "platform/scene/ClassCast.h"
#include "platform/scene/GameObject.h"

namespace pr {

// Inline, as GameObject's: every step of every frame asks it of what it is about to run.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

/// A checked handle to a live component.
template <class T>
Ref<T> refOf(T& c) {
    return Ref<T>(std::static_pointer_cast<T>(c.shared_from_this()));
}

/// A checked handle to a live object (null stays unset).
inline Ref<GameObject> refOf(GameObject* o) { return o ? Ref<GameObject>(o->shared_from_this()) : Ref<GameObject>(); }

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

template <class T>
T& Component::addComponent() const {
    return owner_->addComponent<T>();
}

}  // namespace pr
