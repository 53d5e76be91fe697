#pragma once
// Asks for a rating a few seconds into its scene (the rate prompt decides
// whether it is due), and in "Level_5" starts the six instrument loops
// together at volume 0, so the scene's play only turns single ones up.
#include <cstdint>

#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class rateusShow : public Component {
public:
    static void bind(ClassBinder<rateusShow>& b);
    void start() override;

private:
    int32_t rateusCount = 0;  ///< kept for the scene contract; nothing counts with it

    /// 4 s after scene start: one counted event, then the prompt if it is due.
    void rateUs();
};

}  // namespace pr
