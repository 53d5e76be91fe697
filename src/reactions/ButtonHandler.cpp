/*
 * Answers button presses by switching scene objects on and off, with sounds to match. The light
 * and the cupboard paging are bound as named methods, while the panel opens straight from the
 * pointer press. State lives in two members: clothCount is the index of the cupboard on show, and
 * check is the next light state or whether the panel is open.
 */
#include "reactions/ButtonHandler.h"

#include "audio/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Registry.h"

namespace pr {

void ButtonHandler::bind(ClassBinder<ButtonHandler>& b) {
    b.field("fireParticle", &ButtonHandler::fireParticle)
        .field("cloths", &ButtonHandler::cloths)
        .state("clothCount", &ButtonHandler::clothCount)
        .field("playerPanel", &ButtonHandler::playerPanel)
        .state("check", &ButtonHandler::check)
        .method("Lights", &ButtonHandler::Lights)
        .method("nextCupboard", &ButtonHandler::nextCupboard)
        .method("previousCupboard", &ButtonHandler::previousCupboard);
}

namespace {
bool underCandle(const GameObject& o) { return o.parent() && o.parent()->name() == "candle"; }
}  // namespace

void ButtonHandler::Lights() {
    // check starts false, so the first press puts out a light the scene shows lit.
    bool on = check;
    gameObject().child(0).setActive(on);
    if (fireParticle.valid()) {
        fireParticle->gameObject().setActive(on);
        if (on) {
            fireParticle->Play();
            AudioManager::instance->PlayLoop("Fire");
        } else {
            AudioManager::instance->Stop("Fire");
        }
    }
    if (underCandle(gameObject())) AudioManager::instance->Play(on ? "CandleOn" : "CandleOff");
    check = !on;
}

GameObject& ButtonHandler::cupboard(int index) const {
    // Checked here because indexing a vector out of range is undefined; a bad index becomes a
    // MissingReference that names the field.
    if (index < 0 || index >= static_cast<int>(cloths.size())) throw MissingReference("'cloths' has no entry " + std::to_string(index));
    return cloths[index].require("an entry of 'cloths' is not set");
}

void ButtonHandler::nextCupboard() {
    // With three cupboards the last index is 2, so a press at 2 changes nothing. An empty list
    // makes the limit -1 and returns here too.
    if (clothCount >= static_cast<int>(cloths.size()) - 1) return;
    cupboard(clothCount).setActive(false);
    clothCount += 1;
    cupboard(clothCount).setActive(true);
}

void ButtonHandler::previousCupboard() {
    if (clothCount <= 0) return;
    cupboard(clothCount).setActive(false);
    clothCount -= 1;
    cupboard(clothCount).setActive(true);
}

void ButtonHandler::onPointerDown(const PointerEvent&) {
    // Every object with this component gets the press; only the one with exactly this name goes on
    // to the panel.
    if (gameObject().name() != "ChracterBtn") return;
    GameObject& panel = playerPanel.require("field 'playerPanel' is not set");
    panel.requireComponent<Animator>("animator").setEnabled(true);
    AudioManager::instance->Play("Click");
    // The flag decides, not the panel's own state: the first press shows the panel and sets check,
    // the second hides it.
    panel.setActive(!check);
    check = !check;
}

}  // namespace pr
