#pragma once
// What the game asks of the phone itself: a short buzz, keeping the screen
// on, the multi-touch switch, store links, network state and quitting.
//
// Headless and desktop runs have no vibrator or store app, so those requests
// fall back to log lines and recorded links that tests can check.
#include <string>
#include <vector>

struct _SDL_Haptic;

namespace pr {

struct DeviceSettings {
    std::string applicationIdentifier = "com.playroom.kids";  ///< the package name
    int networkReachability = 2;  ///< 0 not reachable, 1 carrier data network, 2 local area network
    std::string storeWebHost = "play.google.com";  ///< the app store's web host for https store links
    /// Whether leaving the app and the ad test panel wait for a grown-up's
    /// answer; automated play switches it off (--no-gate, PLAYROOM_NO_GATE=1).
    bool grownUpGate = true;
};

class Device {
public:
    explicit Device(DeviceSettings settings = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Vibrates once: through the first haptic device if SDL has one (opened
    /// on first use, rumble at 0.5 strength for 200 ms), else writes the line
    /// "Vibrate" to the ordinary log. Counts every call.
    void vibrate();
    int vibrations() const { return vibrations_; }

    /// Keeps the screen from dimming while on (applied to SDL when video is up).
    void setKeepScreenAwake(bool on);
    bool keepScreenAwake() const { return keepScreenAwake_; }

    /// Multi-touch switch, off at start (one pointer): the input layer reads it.
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool multiTouch() const { return multiTouch_; }

    /// Opens a store link: only "market://..." and "https://<storeWebHost>/..."
    /// are accepted; anything else is refused with one error-log line and
    /// returns false. Accepted links go to SDL_OpenURL when a real video driver
    /// is up (not "dummy"/"offscreen"), otherwise they are only recorded; if
    /// SDL cannot open one, one error line is logged and false returned.
    /// Every accepted link is recorded in openedUrls().
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    std::string applicationIdentifier() const { return settings_.applicationIdentifier; }
    const std::string& storeWebHost() const { return settings_.storeWebHost; }
    bool grownUpGate() const { return settings_.grownUpGate; }
    void setGrownUpGate(bool on) { settings_.grownUpGate = on; }
    /// 0 not reachable, 1 carrier data network, 2 local area network.
    int internetReachability() const { return settings_.networkReachability; }
    /// Values outside 0..2 are clamped.
    void setInternetReachability(int v);

    /// Asks the program to end; the main loop reads quitRequested() and ends cleanly.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool rumble();

    DeviceSettings settings_;
    int vibrations_ = 0;
    bool keepScreenAwake_ = false;
    bool multiTouch_ = false;
    bool quitRequested_ = false;
    bool hapticTried_ = false;
    bool hapticSubsystemOwned_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    std::vector<std::string> openedUrls_;
};

}  // namespace pr
