#pragma once
// Building blocks for fixture scenes of UI: a canvas root, rects in canvas
// units, pictures. The fixture window is 1920 x 1080, where one canvas unit
// is one pixel.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"
#include "support/EngineFixture.h"

namespace pr::test {

/// The window pixel of canvas point (x, y) in the 1920 x 1080 fixture window.
inline Vec2 px(float x, float y) {
    return {960 + x, 540 - y};
}

inline json rectAt(float x, float y, float w, float h, float rotation = 0, float scale = 1) {
    return {{"anchoredPosition", {x, y}},
            {"sizeDelta", {w, h}},
            {"localEulerAngles", {0, 0, rotation}},
            {"localScale", {scale, scale, 1}}};
}

inline json image(bool raycastTarget = true, bool enabled = true) {
    return {{"type", "Image"}, {"raycastTarget", raycastTarget}, {"enabled", enabled}};
}

/// The root "Canvas" with a Canvas component and these children.
inline json canvas(json children) {
    return obj("Canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", std::move(children)}});
}

}  // namespace pr::test
