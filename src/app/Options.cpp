#include "app/Options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pr {

const char* usageText() {
    return "usage: playroom [--headless] [--scene N] [--frames N | --seconds S] [--script FILE]\n"
           "                [--dump FILE] [--log FILE] [--prefs DIR] [--assets DIR] [--seed N]\n"
           "                [--window WxH] [--record FILE]\n";
}

namespace {

bool toLong(const char* s, long& out) {
    char* end = nullptr;
    out = std::strtol(s, &end, 10);
    return end && *end == 0 && end != s;
}

bool toDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == 0 && end != s;
}

bool fail(const std::string& problem) {
    std::fprintf(stderr, "playroom: %s\n%s", problem.c_str(), usageText());
    return false;
}

bool apply(Options& o, const std::string& opt, const char* value) {
    long n = 0;
    double d = 0;
    if (opt == "--scene") return toLong(value, n) && n >= 0 ? (o.scene = static_cast<int>(n), true) : fail("bad --scene");
    if (opt == "--frames") return toLong(value, n) && n >= 0 ? (o.frames = n, true) : fail("bad --frames");
    if (opt == "--seconds") return toDouble(value, d) && d >= 0 ? (o.seconds = d, true) : fail("bad --seconds");
    if (opt == "--seed") return toLong(value, n) && n >= 0 ? (o.seed = static_cast<unsigned long long>(n), true) : fail("bad --seed");
    if (opt == "--dump") return o.dumpFile = value, true;
    if (opt == "--log") return o.logFile = value, true;
    if (opt == "--prefs") return o.prefsDir = value, true;
    if (opt == "--assets") return o.assetsDir = value, true;
    if (opt == "--script") return o.scriptFile = value, true;
    if (opt == "--record") return o.recordFile = value, true;
    if (opt == "--window") {
        int w = 0, h = 0;
        if (std::sscanf(value, "%dx%d", &w, &h) != 2 || w < 16 || h < 16) return fail("bad --window (WxH)");
        o.width = w, o.height = h;
        return true;
    }
    return fail("unknown option " + opt);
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
        if (opt == "--help" || opt == "-h") {
            std::fputs(usageText(), stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            fail(opt + " needs a value");
            return std::nullopt;
        }
        if (!apply(o, opt, argv[++i])) return std::nullopt;
    }
    return o;
}

}  // namespace pr
