#pragma once
// Scene plumbing for the shell's small panels (the exit question, the
// settings' privacy text): buttons show or hide one object.
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class ShowHide : public Component {
public:
    Ref<GameObject> target;  ///< the panel the buttons show and hide

    static void bind(ClassBinder<ShowHide>& b);
    void Show();
    void Hide();
};

}  // namespace pr
