#pragma once
// Reading and writing the WAV files the game loads.
#include <string>

#include "core/Signal.h"

namespace pr::synth {

/// Writes mono 16-bit PCM at 44100 Hz. Samples are clamped to full scale and
/// rounded. Writes to a temporary name first and renames it into place, so an
/// interrupted build never leaves a half-written file. False on failure.
bool writeWav(const std::string& path, const Signal& samples);

struct WavData {
    Signal samples;  ///< mono (channels averaged), in [-1, 1]
    int sampleRate = 0;
};

/// Reads an 8- or 16-bit PCM file (as espeak-ng writes). False if the file
/// is missing or not a PCM WAV.
bool readWav(const std::string& path, WavData& out);

}  // namespace pr::synth
