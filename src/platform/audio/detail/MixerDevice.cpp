#include "platform/audio/detail/MixerDevice.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace pr {
namespace {

// SDL 2 keeps at most 16 devices open and numbers them from 1; an id that is
// not open reads as stopped. The scan goes a little further in case a later
// SDL 2 release raises that limit.
constexpr uint32_t kHighestDeviceId = 64;

}  // namespace

std::vector<uint32_t> openAudioDevices() {
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= kHighestDeviceId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) ids.push_back(id);
    }
    return ids;
}

uint32_t newlyOpenedDevice(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
    std::vector<uint32_t> fresh;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(fresh));
    if (fresh.size() != 1 || SDL_GetAudioDeviceStatus(fresh.front()) != SDL_AUDIO_PLAYING) return 0;
    return fresh.front();
}

// SDL_mixer's own channel calls take this same lock inside. SDL's device lock
// is the device's mixer mutex from SDL_CreateMutex, which is recursive (a
// pthread recursive mutex, or SDL's counting emulation where that is missing),
// so a channel call made while the engine holds the lock passes straight
// through on the same thread instead of deadlocking.
AudioDeviceLock::AudioDeviceLock(uint32_t device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

AudioDeviceLock::~AudioDeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

LazyAudioDeviceLock::~LazyAudioDeviceLock() {
    if (held_) SDL_UnlockAudioDevice(device_);
}

void LazyAudioDeviceLock::acquire() {
    if (held_ || device_ == 0) return;
    SDL_LockAudioDevice(device_);
    held_ = true;
}

}  // namespace pr
