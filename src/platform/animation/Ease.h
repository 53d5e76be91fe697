#pragma once
// Easing curves for tweens: how a tween's progress (0..1 of its time) maps to
// how far along the value is.
namespace pr {

enum class Ease { Linear, InOutCubic, OutBack, InOutSine, OutQuad, InOutQuad, InOutCirc, OutFlash };

/// The ease of a tween that names none, as tweening libraries commonly default.
constexpr Ease defaultEase = Ease::OutQuad;

/// The eased progress for `t` in [0, 1]. Every curve maps 0 to exactly 0 and
/// 1 to exactly 1; OutBack overshoots past 1 on the way.
///
/// OutFlash flashes at its end: the value runs to the end, flashes back to
/// the start and runs to the end again, in three straight legs each half as
/// long as the one before (4/7, 2/7, 1/7 of the time), so a pulsing button
/// ends each pulse with a quick blink.
float ease(Ease e, float t);

}  // namespace pr
