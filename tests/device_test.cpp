// Device services in a headless run: which links reach the system, the
// vibration fallback, and the quit request.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace {

using pr::Device;
using pr::LogLevel;

// One row of the link table. The flag sets three expectations: what openURL returns, how many
// Error lines it logs, and whether the URL joins the opened list.
struct LinkCase {
    std::string url;
    bool accepted;
};

TEST(DeviceTest, OnlyStoreLinksAreOpened) {
    const std::vector<LinkCase> cases = {
        {"market://details?id=com.playroom.kids", true},
        {"MARKET://details?id=com.playroom.kids", true},
        {"https://play.google.com/store/apps/details?id=com.playroom.kids", true},
        {"https://PLAY.google.com/", true},
        {"https://play.google.com/redirect@evil.com", true},  // '@' in the path is not userinfo
        {"market://", false},
        {"http://play.google.com/store", false},
        {"https://play.google.com", false},
        {"https://play.google.com?id=x", false},
        {"https://play.google.com.evil.com/store", false},
        {"https://evil.com/play.google.com/", false},
        {"https://x@play.google.com/", false},
        {"https://play.google.com@evil.com/", false},
        {"https://play.google.com:8080/", false},
        {"https://play.google.com\\@evil.com/", false},
        {"https://play.google.com/store apps", false},
        {"https://play.google.com/\nhttps://evil.com/", false},
        {std::string("https://play.google.com/\0evil", 29), false},
        {"https://pl\xc3\xa1y.google.com/", false},
        {" market://details?id=x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    // One device serves all rows, so its list of opened links builds up across the loop.
    Device device;
    std::vector<std::string> expectedOpened;
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.url);
        // Captured lines outlive a single call; without clearing, the Error count below would
        // include earlier refusals.
        pr::Log::clearCaptured();
        EXPECT_EQ(device.openURL(c.url), c.accepted);
        EXPECT_EQ(pr::Log::lines(LogLevel::Error).size(), c.accepted ? 0u : 1u);
        if (c.accepted) expectedOpened.push_back(c.url);
    }
    EXPECT_EQ(device.openedUrls(), expectedOpened);
}

// The configured host replaces the default one rather than adding to it, so the usual store
// address is refused here.
TEST(DeviceTest, StoreHostComesFromSettings) {
    pr::DeviceSettings settings;
    settings.storeWebHost = "apps.example.org";
    Device device(settings);
    EXPECT_TRUE(device.openURL("https://apps.example.org/app/1"));
    EXPECT_FALSE(device.openURL("https://play.google.com/store"));
}

TEST(DeviceTest, VibrateWithoutHapticDeviceWritesLogLine) {
    Device device;
    // Cleared after construction, so that only lines written by the two calls are compared.
    pr::Log::clearCaptured();
    device.vibrate();
    device.vibrate();
    // Checked before the possible skip, so the count is verified on machines with a haptic device
    // too.
    EXPECT_EQ(device.vibrations(), 2);
    // The skip returns from the test, leaving the log expectations to machines where the fallback
    // runs.
    if (SDL_WasInit(SDL_INIT_HAPTIC) != 0 && SDL_NumHaptics() > 0)
        GTEST_SKIP() << "this machine has a haptic device";
    EXPECT_EQ(pr::Log::lines(LogLevel::Info), (std::vector<std::string>{"Vibrate", "Vibrate"}));
    EXPECT_TRUE(pr::Log::lines(LogLevel::Error).empty());
}

TEST(DeviceTest, SwitchesAndQuitRequest) {
    Device device;
    EXPECT_FALSE(device.multiTouch());  // one pointer unless the game asks for more
    EXPECT_FALSE(device.quitRequested());
    EXPECT_EQ(device.applicationIdentifier(), "com.playroom.kids");
    EXPECT_EQ(device.internetReachability(), 2);
    device.setMultiTouch(true);
    device.setInternetReachability(0);
    // Only raises a request that can be read back; the test carries on running after it.
    device.quit();
    EXPECT_TRUE(device.multiTouch());
    EXPECT_EQ(device.internetReachability(), 0);
    EXPECT_TRUE(device.quitRequested());
}

}  // namespace
