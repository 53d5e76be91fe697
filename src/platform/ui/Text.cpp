/*
 * Binds a text's fields to their scene names, giving the alignment the TextAnchor range from
 * UpperLeft to LowerRight.
 */
#include "platform/ui/Text.h"

#include "platform/scene/Registry.h"

namespace pr {

void Text::bind(ClassBinder<Text>& b) {
    b.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment, {TextAnchor::UpperLeft, TextAnchor::LowerRight, TextAnchor::choices});
}

}  // namespace pr
