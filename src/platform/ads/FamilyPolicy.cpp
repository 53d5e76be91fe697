/*
 * Decides from the launch time and the last close whether a full-screen ad must wait, and words
 * the reason.
 */
#include "platform/ads/FamilyPolicy.h"

#include <cmath>

namespace pr::ads {
namespace {

// Rounded up, so 0.2 s left reads "1 s left" and a refusal never claims 0.
std::string secondsLeft(double s) { return std::to_string(static_cast<long>(std::ceil(s))) + " s left"; }

}  // namespace

std::string FamilyPolicy::refusal(double now) const {
    if (now < firstAdDelay_)
        return "no full-screen ad in the first " + std::to_string(long(firstAdDelay_)) + " s after launch (" +
               secondsLeft(firstAdDelay_ - now) + ")";
    if (lastClosed_ && now - *lastClosed_ < adGap_)
        return "no full-screen ad within " + std::to_string(long(adGap_)) + " s of the last one (" +
               secondsLeft(adGap_ - (now - *lastClosed_)) + ")";
    return "";
}

}  // namespace pr::ads
