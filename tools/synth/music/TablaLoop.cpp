// Tabla: the sixteen-beat teentaal cycle fits the four bars exactly, one
// beat per matra, with a few light strokes in between to keep it moving.
#include <array>

#include "instruments/Tabla.h"
#include "music/LoopMix.h"
#include "music/Loops.h"
#include "music/Score.h"
#include "music/Tempo.h"

namespace pr::synth {
namespace {

struct Hit {
    double beat;
    TablaStroke stroke;
    double velocity;
};

using S = TablaStroke;

// Dha Dhin Dhin Dha | Dha Dhin Dhin Dha | Dha Tin Tin Ta | Ta Dhin Dhin Dha
constexpr std::array<Hit, 30> kCycle{{
    {0.0, S::Dha, 1.0},   {1.0, S::Dhin, 0.8},  {2.0, S::Dhin, 0.8}, {3.0, S::Dha, 0.85}, {3.5, S::Te, 0.45},
    {4.0, S::Dha, 0.95},  {5.0, S::Dhin, 0.8},  {5.5, S::Te, 0.4},   {6.0, S::Dhin, 0.8}, {7.0, S::Dha, 0.85},
    {7.5, S::Ke, 0.5},    {8.0, S::Dha, 0.95},  {9.0, S::Tin, 0.75}, {10.0, S::Tin, 0.75}, {10.5, S::Te, 0.4},
    {11.0, S::Na, 0.8},   {11.5, S::Te, 0.45},  {12.0, S::Na, 0.85}, {13.0, S::Dhin, 0.8}, {13.5, S::Ge, 0.45},
    {14.0, S::Dhin, 0.8}, {14.5, S::Te, 0.4},   {15.0, S::Dha, 0.85}, {15.25, S::Te, 0.5}, {15.5, S::Te, 0.55},
    {15.75, S::Na, 0.6},  {1.5, S::Te, 0.35},   {9.5, S::Te, 0.35},  {12.5, S::Te, 0.35}, {6.5, S::Ke, 0.35},
}};

}  // namespace

Signal tablaLoop() {
    Random rng(0x7AB1A);
    Signal loop = emptyLoop();
    const double sa = midiToHz(pitch("C4"));
    for (const Hit& h : kCycle) {
        const double nudge = rng.range(-0.004, 0.004);
        placeNote(loop, tablaStroke(h.stroke, sa, h.velocity * rng.range(0.92, 1.0), rng), h.beat + nudge / kSecondsPerBeat);
    }
    finishLoop(loop, {0.75, 0.45, 0.12, 1.0, 0.008});
    return loop;
}

}  // namespace pr::synth
