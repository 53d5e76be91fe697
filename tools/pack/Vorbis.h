#pragma once
#include <string>

namespace pack {

/// Encodes a 16-bit PCM WAV file as Ogg Vorbis at `quality` (-1..10, VBR).
/// The stream's last granule position is the WAV's frame count, so a decoder
/// gives back exactly as many frames as went in. False (and a line on stderr)
/// on failure.
bool encodeOgg(const std::string& wavPath, const std::string& oggPath, float quality);

}  // namespace pack
