#pragma once
// The consent question, asked once per device: may ads be personalised? The
// answer is stored and the ad service starts as soon as it is known. Beside
// it, a privacy text that opens and closes on its own.
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class ConcentAndPolicy : public Component {
public:
    Ref<GameObject> consentPanel;  ///< the question with its agree and decline buttons
    Ref<GameObject> privacyPanel;  ///< the privacy text

    static void bind(ClassBinder<ConcentAndPolicy>& b);

    /// Answered before (whatever the answer): ads start, the question stays away.
    void start() override;
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

private:
    void answer(int value);
};

}  // namespace pr
