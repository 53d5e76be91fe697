#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/detail/StoreLink.h"

namespace pr {
namespace {

// Drivers that draw nowhere also have no desktop to hand a link to.
bool hasRealVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

// A refused link goes to the log on one line, whatever bytes it held.
std::string printable(const std::string& url) {
    std::string out = url;
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) ch = '?';
    }
    return out;
}

}  // namespace

Device::Device(DeviceSettings settings) : settings_(std::move(settings)) {
    setInternetReachability(settings_.networkReachability);
}

Device::~Device() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (hapticSubsystemOwned_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Device::vibrate() {
    ++vibrations_;
    if (!rumble()) Log::info("Vibrate");
}

// The haptic device is looked for once; most phones and desktops have none
// that SDL can drive, and then every call takes the log fallback.
bool Device::rumble() {
    if (!hapticTried_) {
        hapticTried_ = true;
        if (SDL_WasInit(SDL_INIT_HAPTIC) == 0)
            hapticSubsystemOwned_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (SDL_WasInit(SDL_INIT_HAPTIC) != 0 && SDL_NumHaptics() > 0) {
            haptic_ = SDL_HapticOpen(0);
            if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
                SDL_HapticClose(haptic_);
                haptic_ = nullptr;
            }
        }
    }
    return haptic_ && SDL_HapticRumblePlay(haptic_, 0.5f, 200) == 0;
}

void Device::setKeepScreenAwake(bool on) {
    keepScreenAwake_ = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Device::openURL(const std::string& url) {
    if (!isStoreLink(url, settings_.storeWebHost)) {
        Log::error("Refused to open link that is not a store link: " + printable(url));
        return false;
    }
    openedUrls_.push_back(url);
    if (!hasRealVideo()) return true;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::error("Could not open link " + url + ": " + SDL_GetError());
    return false;
}

void Device::setInternetReachability(int v) { settings_.networkReachability = std::clamp(v, 0, 2); }

}  // namespace pr
