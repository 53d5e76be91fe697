#pragma once
// Everything the game remembers between runs: four integers in the
// preference store. This is the one place the keys are spelt.
#include <cstdint>

namespace pr::PrefKeys {

/// The answer to the consent question: 1 agreed to personalised ads, 0
/// declined; absent until answered. Only 1 counts as consent.
inline constexpr const char* ConsentSet = "ConsentSet";
/// Written as 100 by the first settings controller that starts on a device;
/// only its presence is read.
inline constexpr const char* StartPolicy = "StartPolicy";
inline constexpr int32_t StartPolicyValue = 100;
/// 1 once the privacy text has been shown automatically.
inline constexpr const char* Privacy = "Privacy";
/// How many interstitial requests the scene animations made, over all runs;
/// an ad shows when the value read before the increment is even.
inline constexpr const char* addCount = "addCount";

/// addCount + 1 with 32-bit two's-complement wrap-around.
constexpr int32_t nextAddCount(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }
/// Parity is the lowest bit of the two's-complement value.
constexpr bool isEven(int32_t v) { return (static_cast<uint32_t>(v) & 1u) == 0; }

}  // namespace pr::PrefKeys
