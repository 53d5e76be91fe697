/*
 * Adds room reverb to a whole buffer in place. Each call builds its own Room, so no tail leaks
 * from one sound into another. Within it a sample passes the pre-delay, eight combs in parallel
 * and four all-passes in series, then joins the undelayed dry signal.
 */
#include "core/Reverb.h"

#include <array>
#include <vector>

namespace pr::synth {
namespace {

// A delay line fed back through a one-pole low-pass, so each trip round loses more treble.
// Feedback must stay below 1 or the tail won't die away.
class Comb {
public:
    Comb(int length, double feedback, double damping) : buffer(length, 0.0), feedback(feedback), damping(damping) {}
    double process(double x) {
        const double y = buffer[pos];
        filtered = y * (1.0 - damping) + filtered * damping;
        buffer[pos] = x + filtered * feedback;
        if (++pos == buffer.size()) pos = 0;
        return y;
    }

private:
    std::vector<double> buffer;
    std::size_t pos = 0;
    double feedback, damping, filtered = 0.0;
};

// Smears the echoes in time, with a fixed feedback of 0.5.
class Allpass {
public:
    explicit Allpass(int length) : buffer(length, 0.0) {}
    double process(double x) {
        const double delayed = buffer[pos];
        const double y = delayed - x;
        buffer[pos] = x + delayed * 0.5;
        if (++pos == buffer.size()) pos = 0;
        return y;
    }

private:
    std::vector<double> buffer;
    std::size_t pos = 0;
};

/// The whole network; lengths are mutually prime-ish so echoes don't pile up.
class Room {
public:
    // The extra slot keeps the buffer non-empty when the pre-delay is zero. The default 0.012 s
    // rounds to 529 frames, so the delay is 530 samples.
    explicit Room(const ReverbSettings& s) : settings(s), preDelay(static_cast<std::size_t>(frames(s.preDelaySeconds)) + 1, 0.0) {
        static constexpr std::array<int, 8> combLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> allpassLengths{556, 441, 341, 225};
        for (int n : combLengths) combs.emplace_back(n, s.size, s.damping);
        for (int n : allpassLengths) allpasses.emplace_back(n);
    }
    double process(double x) {
        const double delayed = preDelay[pos];
        preDelay[pos] = x;
        if (++pos == preDelay.size()) pos = 0;
        double wet = 0.0;
        // Makes up for the combs adding together: at size 0.8 each settles at 5 times a steady
        // input, so the eight reach 8 * 0.05 * 5 = 2.
        const double in = delayed * 0.05;
        for (Comb& c : combs) wet += c.process(in);
        for (Allpass& a : allpasses) wet = a.process(wet);
        return x * settings.dry + wet * settings.wet;
    }

private:
    ReverbSettings settings;
    std::vector<double> preDelay;
    std::size_t pos = 0;
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
};

}  // namespace

void reverbCircular(Signal& loop, const ReverbSettings& settings) {
    Room room(settings);
    // Two warm-up laps: the room then holds exactly the tail the loop's own
    // end leaves behind when it starts over.
    for (int lap = 0; lap < 2; ++lap)
        for (double x : loop) (void)room.process(x);
    for (double& x : loop) x = room.process(x);
}

void reverbOneShot(Signal& clip, const ReverbSettings& settings, double tailSeconds) {
    Room room(settings);
    // The appended silence drives the room on after the clip ends, which is what records the tail.
    clip.resize(clip.size() + static_cast<std::size_t>(frames(tailSeconds)), 0.0);
    for (double& x : clip) x = room.process(x);
}

}  // namespace pr::synth
