#pragma once
// Finding and locking the SDL audio device that SDL_mixer plays through.
//
// SDL_mixer 2.6 opens its device with SDL_OpenAudioDevice and keeps the id to
// itself: its lock is internal, and no public call names or pauses that device.
// The engine still needs that lock, so that several channel calls land between
// two mixer callbacks: sounds started in one frame then start on one sample.
#include <cstdint>
#include <vector>

namespace pr {

/// Ids of the audio devices SDL has open right now, in increasing order.
std::vector<uint32_t> openAudioDevices();

/// The one device open in `after` but not in `before` that is running (the
/// mixer unpauses its device as soon as it opens it); 0 if there is not
/// exactly one.
uint32_t newlyOpenedDevice(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after);

/// Holds an audio device's lock for its lifetime: the device's callback (the
/// whole mixer) does not run meanwhile. Device 0 locks nothing.
class AudioDeviceLock {
public:
    explicit AudioDeviceLock(uint32_t device);
    ~AudioDeviceLock();
    AudioDeviceLock(const AudioDeviceLock&) = delete;
    AudioDeviceLock& operator=(const AudioDeviceLock&) = delete;

private:
    uint32_t device_;
};

/// Takes an audio device's lock on the first acquire() and holds it to the end
/// of its scope, so a batch with nothing to send never blocks the mixer.
class LazyAudioDeviceLock {
public:
    explicit LazyAudioDeviceLock(uint32_t device) : device_(device) {}
    ~LazyAudioDeviceLock();
    LazyAudioDeviceLock(const LazyAudioDeviceLock&) = delete;
    LazyAudioDeviceLock& operator=(const LazyAudioDeviceLock&) = delete;

    void acquire();

private:
    uint32_t device_;
    bool held_ = false;
};

}  // namespace pr
