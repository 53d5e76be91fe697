/*
 * Reads ad settings from key=value text. from begins with the defaults and applies the
 * environment, then the command line, so the later source overrides just the keys it names. For
 * each pair apply calls applyPair, which checks the value and stores it in a working copy; the
 * first problem ends the parse and the copy is dropped.
 */
#include "platform/ads/AdSettings.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/core/Decimal.h"
#include "platform/core/Log.h"

namespace pr::ads {
namespace {

// Also serves the fill rate, with 1 as the limit. The limit itself passes: first-ad=60 is taken,
// 60.5 is refused. On failure out keeps its value.
bool toSeconds(const std::string& v, double largest, double& out) {
    double d = 0;
    if (!readDecimal(v, d) || d > largest) return false;
    out = d;
    return true;
}

bool toSeed(const std::string& v, uint64_t& out) {
    // The digit test keeps out the signs and spaces strtoull would accept. The largest 64-bit
    // number has 20 digits, but so do some that overflow, which is why ERANGE is checked too.
    if (v.empty() || v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull leaves errno alone on success, so an old ERANGE would look like an overflow.
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = n;
    return true;
}

std::optional<int> toReachability(const std::string& v) {
    if (v == "none") return 0;
    if (v == "carrier") return 1;
    if (v == "local") return 2;
    return std::nullopt;
}

/// One key=value pair; "" when it is good.
std::string applyPair(AdSettings& s, const std::string& key, const std::string& v) {
    auto bad = [&](const char* range) { return "bad ads setting " + key + " (" + range + ")"; };
    if (key == "fill") return toSeconds(v, 1, s.fillRate) ? "" : bad("a number from 0 to 1");
    if (key == "latency") return toSeconds(v, 3600, s.loadLatency) ? "" : bad("seconds");
    if (key == "init") return toSeconds(v, 3600, s.initLatency) ? "" : bad("seconds");
    if (key == "first-ad") return toSeconds(v, AdSettings::kPolicyFirstAd, s.firstAdDelay) ? "" : bad("0 to 60 s");
    if (key == "ad-gap") return toSeconds(v, AdSettings::kPolicyGap, s.adGap) ? "" : bad("0 to 120 s");
    if (key == "close") return toSeconds(v, AdSettings::kLatestClose, s.closeDelay) ? "" : bad("0 to 5 s");
    if (key == "reward") return toSeconds(v, 3600, s.rewardSeconds) ? "" : bad("seconds");
    if (key == "seed") return toSeed(v, s.seed) ? "" : bad("digits");
    if (key == "load-fail" || key == "show-fail") {
        if (v.empty()) return bad("a message");
        (key == "load-fail" ? s.loadFailure : s.showFailure) = v;
        return "";
    }
    if (key == "net") {
        // An unknown word unsets the field, but only in the working copy that apply then discards.
        s.reachability = toReachability(v);
        return s.reachability ? "" : bad("none, carrier or local");
    }
    return "unknown ads setting \"" + key.substr(0, 40) + "\"";
}

}  // namespace

std::string AdSettings::apply(const std::string& text) {
    AdSettings next = *this;
    std::stringstream in(text);
    std::string pair;
    while (std::getline(in, pair, ',')) {
        if (pair.empty()) continue;
        // Splitting at the first '=' lets a message contain more of them: load-fail=a=b gives
        // "a=b". A comma cannot be part of a value.
        size_t eq = pair.find('=');
        if (eq == std::string::npos) return "bad ads setting \"" + pair.substr(0, 40) + "\" (key=value)";
        std::string problem = applyPair(next, pair.substr(0, eq), pair.substr(eq + 1));
        // With fill=0.5,close=9 the second pair fails, and the fill rate is not applied either.
        if (!problem.empty()) return problem;
    }
    *this = next;
    return "";
}

AdSettings AdSettings::from(const std::string& commandLine) {
    AdSettings s;
    if (const char* env = std::getenv("PLAYROOM_ADS")) {
        std::string p = s.apply(env);
        if (!p.empty()) Log::error("PLAYROOM_ADS is ignored: " + p);
    }
    std::string p = s.apply(commandLine);
    if (!p.empty()) Log::error("--ads is ignored: " + p);
    return s;
}

}  // namespace pr::ads
