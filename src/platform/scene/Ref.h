#pragma once
// A checked handle to a scene object or component.
//
// Game components keep references to things the scene owns ("front", a
// holder, a particle effect). A Ref never dangles: from the end of the frame
// in which its target was destroyed it reads as unset, whoever else still
// holds the target (a physics record, a queued contact message), and using
// an unset Ref throws MissingReference, which ends the running handler with
// one error line.
#include <memory>
#include <string>

#include "platform/core/MissingReference.h"

namespace pr {

class GameObject;
class Component;
// Whether the scene tree has ended it (GameObject.h, Component.h).
bool hasEnded(const GameObject& o);
bool hasEnded(const Component& c);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// An unset Ref that names `fieldName` when used (static fields).
    explicit Ref(const char* fieldName) : field_(fieldName) {}
    Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.weak()), raw_(o.get()) {}
    Ref(const Ref&) = default;
    /// Assignment takes the target and keeps this Ref's own field name.
    Ref& operator=(const Ref& o) {
        p_ = o.p_;
        raw_ = o.raw_;
        return *this;
    }

    /// True while the target exists and has not ended.
    bool valid() const { return get() != nullptr; }
    explicit operator bool() const { return valid(); }
    /// The target, or null. Game code goes through Refs every frame: this
    /// asks whether the target still exists without locking it (no count
    /// goes up and down).
    T* get() const { return raw_ && !p_.expired() && !hasEnded(*raw_) ? raw_ : nullptr; }
    std::shared_ptr<T> lock() const {
        std::shared_ptr<T> p = p_.lock();
        if (p && hasEnded(*p)) return nullptr;
        return p;
    }
    const std::weak_ptr<T>& weak() const { return p_; }

    /// The target; throws MissingReference naming `what` when unset.
    T& require(const std::string& what) const {
        T* t = get();
        if (!t) throw MissingReference(what);
        return *t;
    }
    T* operator->() const { return &target(); }
    T& operator*() const { return target(); }

    /// The field this Ref is stored in; set by the registry when the owning
    /// component is created, so that a missing target names its field.
    void setFieldName(const char* name) { field_ = name; }
    const char* fieldName() const { return field_; }

    void reset() {
        p_.reset();
        raw_ = nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    // The message is made only when it is needed: game code goes through Refs every frame.
    T& target() const {
        if (T* t = get()) return *t;
        missing();
    }
    [[noreturn, gnu::noinline]] void missing() const { throw MissingReference(missingText()); }
    std::string missingText() const {
        return field_ ? std::string("field '") + field_ + "' is not set" : std::string("reference is not set");
    }

    std::weak_ptr<T> p_;
    T* raw_ = nullptr;  // what p_ points to, read only while p_ has not expired
    const char* field_ = nullptr;
};

}  // namespace pr
