#pragma once
// A fixture component that records what the engine does to it, for tests of
// the engine's own rules.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/MethodCall.h"

namespace pr::test {

class Probe : public Component, public PointerHandler {
public:
    int value = 0;
    std::string label;
    Ref<GameObject> other;
    std::vector<MethodCall> calls;
    /// A step or message ("start", "down", "Ping"...) that throws a plain
    /// exception once recorded: an engine fault, not a missing reference.
    std::string fail;

    /// Every step and message of every probe, in order: "awake:label", "Ping:label", ...
    static std::vector<std::string> events;

    static void bind(ClassBinder<Probe>& b);

    void awake() override { record("awake"); }
    void start() override { record("start"); }
    void update() override { ++updates; }
    void onDestroy() override { record("destroy"); }
    void onTriggerEnter2D(Collider2D&) override { record("triggerEnter"); }
    void onTriggerStay2D(Collider2D&) override { ++stays; }
    void onTriggerExit2D(Collider2D&) override { record("triggerExit"); }
    void onCollisionEnter2D(Collision2D&) override { record("collisionEnter"); }
    void onPointerDown(const PointerEvent&) override { record("down"); }
    void onDrag(const PointerEvent& e) override { record("drag"); dragged += e.delta; }
    void onPointerUp(const PointerEvent&) override { record("up"); }

    void Ping() { record("Ping"); }
    void Count(int n) { value += n; record("Count"); }
    /// Uses `other` without a test: ends with a missing reference when unset.
    void UseOther() { record("UseOther-begin"); other->setName("touched"); record("UseOther-end"); }
    void RunCalls() { for (const auto& c : calls) c.invoke(); }

    int updates = 0;
    int stays = 0;
    Vec2 dragged;

private:
    void record(const std::string& what) {
        events.push_back(what + ":" + label);
        if (what == fail) throw std::runtime_error("boom");
    }
};

}  // namespace pr::test
