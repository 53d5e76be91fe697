#pragma once
// The family-safe policy of a child-directed app, as the SDK's request
// configuration applies it: every request is tagged child-directed with a
// general-audience content rating, whatever the consent; no full-screen ad in
// the first minute after launch, nor within two minutes of the last one.
#include <optional>
#include <string>

namespace pr::ads {

class FamilyPolicy {
public:
    /// What every request carries, stamped when it is built (AdRequest.h).
    static constexpr bool kChildDirected = true;
    static constexpr const char* kContentRating = "G";

    FamilyPolicy(double firstAdDelay, double adGap) : firstAdDelay_(firstAdDelay), adGap_(adGap) {}

    /// Why no full-screen ad may open at `now` (seconds since launch), or "" when one may.
    std::string refusal(double now) const;
    /// A full-screen ad closed at `now`: the gap counts from here.
    void closed(double now) { lastClosed_ = now; }

private:
    double firstAdDelay_, adGap_;
    std::optional<double> lastClosed_;
};

}  // namespace pr::ads
