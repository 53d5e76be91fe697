#include "drag/DragSteps.h"

#include "audio/AudioManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Canvas.h"

namespace pr {

void DragSteps::bind(ClassBinder<DragSteps>& b) {
    b.state("rb", &DragSteps::rb)
        .state("bx", &DragSteps::bx)
        .state("rect", &DragSteps::rect)
        .state("front", &DragSteps::front)
        .state("objParent", &DragSteps::objParent);
}

void DragSteps::ensureBody(BodyType type) {
    if (getComponent<Rigidbody2D>()) return;
    Rigidbody2D& body = addComponent<Rigidbody2D>();
    body.setConstraints(RigidbodyConstraints2D::FreezeRotation);
    rb = refOf(body);
    body.setBodyType(type);
}

void DragSteps::ensureCollider(float fw, float fh, bool disabled) {
    if (getComponent<BoxCollider2D>()) return;
    BoxCollider2D& box = addComponent<BoxCollider2D>();
    bx = refOf(box);
    Rect r = rect->rect();
    box.setSize({r.width * fw, r.height * fh});
    if (disabled) box.setEnabled(false);
}

void DragSteps::stripCollider() {
    if (auto* box = getComponent<BoxCollider2D>()) destroy(*box);
}

void DragSteps::follow(const PointerEvent& e) {
    Canvas* canvas = Canvas::rootCanvasOf(gameObject());
    if (!canvas) throw MissingReference("no canvas on the root of \"" + gameObject().path() + "\"");
    float s = canvas->scaleFactor();
    rect->setAnchoredPosition(rect->anchoredPosition() + e.delta / s);
}

void DragSteps::lift() { gameObject().setParent(&*front); }
void DragSteps::toTop() { gameObject().setAsLastSibling(); }
void DragSteps::putBack() { gameObject().setParent(&*objParent); }
void DragSteps::resetRotation() { rect->setWorldEulerAngles({0, 0, 0}); }
void DragSteps::resetScale() { rect->setLocalScale({1, 1, 1}); }

void DragSteps::bodyType(BodyType type) {
    if (getComponent<Rigidbody2D>()) rb->setBodyType(type);
}

void DragSteps::colliderOn(bool on) {
    if (getComponent<BoxCollider2D>()) bx->setEnabled(on);
}

void DragSteps::takeRect() { rect = refOf(transform()); }
void DragSteps::findFront() { front = refOf(sceneTree().find("front")); }
void DragSteps::takeParent() { objParent = refOf(gameObject().parent()); }
void DragSteps::playSound(const char* name) { AudioManager::instance->Play(name); }

}  // namespace pr
