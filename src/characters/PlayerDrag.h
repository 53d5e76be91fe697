#pragma once
// A character figure: picked out of its panel with a voice, carried with no
// collider or body of its own (so it touches nothing on the way), and given a
// fresh collider and a dynamic body at release. Its contacts then seat it,
// swing it, put it to bed, set it on the horse, at an instrument, or send it
// back into its panel with the items it held returned.
#include <vector>

#include "drag/DragSteps.h"
#include "platform/particles/ParticleSystem.h"

namespace pr {

class PlayerDrag : public DragSteps {
public:
    Ref<ParticleSystem> musicParticle;   ///< the effect of the instrument the figure last played at
    std::vector<Ref<GameObject>> grabChilds;  ///< the item holders: hands, face, crown slot

    static void bind(ClassBinder<PlayerDrag>& b);
    /// Whether a figure of this name speaks with a female voice (names compared exactly).
    static bool isFemale(const std::string& name);

    void awake() override;
    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;
    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerStay2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;
    void frontshift();

private:
    Ref<GameObject> resetPos;  ///< "resetcandy": where held items go when the figure returns
    bool check = false;
    /// The figure's scale in its panel at scene start: a panel may show its
    /// figures smaller than the room does, and a figure sent home takes that size again.
    Vec3 restScale{1, 1, 1};

    void ensureFixedCollider();
    void ensureDynamicBody();
    void panelLayout();
    void holders(bool on);
    void speak();
    void destroyBody();
    void setLayer(const char* name);
    void seatScale();
    void normalScale();
    bool underFront() const;

    void returnToPanel(GameObject& panel);
    bool sit(GameObject& seat);
    bool playDrum(GameObject& drum);
    bool rideBack(GameObject& back);
    bool playStrings(GameObject& instrument);
    bool lieInBed(GameObject& bed);
};

}  // namespace pr
