#pragma once
// Easing curves for tweens: how a tween's progress (0..1 of its time) maps to
// how far along the value is.
namespace pr {

enum class Ease { Linear, InOutCubic, OutBack, InOutSine, OutQuad, InOutQuad };

/// The eased progress for `t` in [0, 1]. Every curve maps 0 to exactly 0 and
/// 1 to exactly 1; OutBack overshoots past 1 on the way.
float ease(Ease e, float t);

}  // namespace pr
