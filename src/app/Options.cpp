/*
 * Turns the command line into an Options value, or prints the first problem with the usage and
 * returns nothing. parseOptions handles the plain flags itself; for the rest takesValue decides
 * whether the next argument belongs to the option, and apply converts and stores it. An option
 * given twice keeps its last value. A new option with a value needs an entry in both takesValue
 * and apply.
 */
#include "app/Options.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/core/Decimal.h"

namespace pr {

const char* usageText() {
    return "usage: playroom [--headless] [--scene N] [--frames N | --seconds S] [--script FILE]\n"
           "                [--dump FILE] [--log FILE] [--prefs DIR] [--assets DIR] [--seed N]\n"
           "                [--window WxH] [--ads SETTINGS] [--no-gate] [--record FILE]\n";
}

namespace {

/// A whole number from 0 to `largest`, digits only: no sign, no wrap, no
/// saturation ("4294967297" is no scene number).
bool toCount(const char* s, unsigned long long largest, unsigned long long& out) {
    // strtoull alone would skip leading spaces and accept a sign, turning "-1" into the largest
    // value. Asking for a digit first rules these out, and the empty string too.
    if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
    // strtoull sets errno on overflow but does not clear it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s, &end, 10);
    // The test of *end refuses trailing text such as "12x". out is written even when the answer is
    // false, so callers use it only after true.
    return errno == 0 && end && *end == 0 && out <= largest;
}

bool toSeconds(const char* s, double& out) { return readDecimal(s, out); }

/// "WxH", each a whole number from 16 to the largest int.
bool toSize(const char* s, int& w, int& h) {
    const char* x = std::strchr(s, 'x');
    if (!x) return false;
    // "1280x720" splits at the first x into "1280" and "720". In "16x16x16" the right half is
    // "16x16", which toCount refuses.
    std::string ws(s, x);
    unsigned long long a = 0, b = 0;
    constexpr auto kLargest = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    if (!toCount(ws.c_str(), kLargest, a) || !toCount(x + 1, kLargest, b) || a < 16 || b < 16) return false;
    // Assigned only once both halves have passed, so a bad size leaves the caller's values alone.
    w = static_cast<int>(a), h = static_cast<int>(b);
    return true;
}

// Returns false so that a caller can report and fail in one expression.
bool fail(const std::string& problem) {
    std::fprintf(stderr, "playroom: %s\n%s", problem.c_str(), usageText());
    return false;
}

bool apply(Options& o, const std::string& opt, const char* value) {
    unsigned long long n = 0;
    double d = 0;
    constexpr auto kInt = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    constexpr auto kLong = static_cast<unsigned long long>(std::numeric_limits<long>::max());
    // An empty file name would switch its feature off without a word.
    if (!*value) return fail(opt + " needs a value, not an empty one");
    // The comma expression stores the number and yields true, so a field changes only when its
    // value was read.
    if (opt == "--scene") return toCount(value, kInt, n) ? (o.scene = static_cast<int>(n), true) : fail("bad --scene");
    // 0 is accepted and differs from no limit: without a script, GameLoop then ends before its
    // first engine frame.
    if (opt == "--frames") return toCount(value, kLong, n) ? (o.frames = static_cast<long>(n), true) : fail("bad --frames");
    if (opt == "--seconds") return toSeconds(value, d) ? (o.seconds = d, true) : fail("bad --seconds");
    if (opt == "--seed") return toCount(value, ~0ull, n) ? (o.seed = n, true) : fail("bad --seed");
    if (opt == "--dump") return o.dumpFile = value, true;
    if (opt == "--log") return o.logFile = value, true;
    if (opt == "--prefs") return o.prefsDir = value, true;
    if (opt == "--assets") return o.assetsDir = value, true;
    if (opt == "--script") return o.scriptFile = value, true;
    if (opt == "--record") return o.recordFile = value, true;
    if (opt == "--window") return toSize(value, o.width, o.height) ? true : fail("bad --window (WxH)");
    if (opt == "--ads") {
        // The settings are tried on a temporary object to find mistakes now; only the text is
        // kept.
        std::string problem = ads::AdSettings().apply(value);
        return problem.empty() ? (o.adSettings = value, true) : fail(problem);
    }
    // Reached only for a name that takesValue lists and no branch above handles.
    return fail("unknown option " + opt);
}

bool takesValue(const std::string& opt) {
    for (const char* o : {"--scene", "--frames", "--seconds", "--seed", "--dump", "--log", "--prefs", "--assets",
                          "--script", "--record", "--window", "--ads"})
        if (opt == o) return true;
    return false;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--headless") {
            o.headless = true;
            continue;
        }
        if (opt == "--no-gate") {
            o.noGate = true;
            continue;
        }
        if (opt == "--help" || opt == "-h") {
            std::fputs(usageText(), stdout);
            std::exit(0);
        }
        if (!takesValue(opt)) {
            fail("unknown option " + opt);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            fail(opt + " needs a value");
            return std::nullopt;
        }
        // The increment steps over the value so the loop does not read it as an option. Whatever
        // follows is taken, even if it starts with dashes.
        if (!apply(o, opt, argv[++i])) return std::nullopt;
    }
    std::error_code ec;
    // Checked after the loop, so only the last --assets counts. With the error code, a path that
    // cannot be examined counts as no folder instead of throwing.
    if (!o.assetsDir.empty() && !std::filesystem::is_directory(o.assetsDir, ec)) {
        fail("--assets " + o.assetsDir + " is not a folder");
        return std::nullopt;
    }
    return o;
}

}  // namespace pr
