/*
 * Keeps the rate prompt's record by copying the state from file_, changing the copy and saving it
 * whole. ShowIfDue raises the panel through present, and answer accepts a reply only while
 * showing_ is set, lowering the panel before it writes.
 */
#include "platform/rate/RatePopup.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace pr {
namespace {
int64_t wallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RatePopup::RatePopup(std::string prefsFolder, Device& device)
    : device_(device), file_(std::move(prefsFolder)), clock_(wallClock) {}

RateState RatePopup::current() {
    // The first start on the device is the first run that asks anything of
    // the prompt (a few seconds into the menu), read on the clock in use.
    RateState s = file_.state();
    // Fills only the returned copy; the time lasts once the caller saves it, as CustomEvent does.
    if (s.firstStart == 0) s.firstStart = clock_();
    return s;
}

void RatePopup::CustomEvent() {
    RateState s = current();
    // Stops at INT32_MAX, since a signed overflow is undefined.
    if (s.events < INT32_MAX) ++s.events;
    file_.save(s);
}

void RatePopup::ShowIfDue(std::function<void(bool)> done) {
    RateState s = current();
    // Saved even when nothing is shown, so the age counts from this call, not a later one.
    if (s.firstStart != file_.state().firstStart) file_.save(s);
    bool due = !showing_ && present_ && rateDue(s, rules_, clock_());
    if (due) {
        s.lastShown = clock_();
        file_.save(s);
        present(true);
        Log::info("Rate prompt shown");
    }
    if (done) done(due);
}

void RatePopup::answer(Answer a) {
    if (!showing_) return;
    present(false);
    // Later leaves answered false, so the prompt may return once minGapSeconds have passed.
    if (a == Answer::Later) return;
    RateState s = file_.state();
    s.answered = true;
    file_.save(s);
    if (a == Answer::Rated) device_.openURL(storePage());
}

std::string RatePopup::storePage() const {
    return "https://" + device_.storeWebHost() + "/store/apps/details?id=" + device_.applicationIdentifier();
}

void RatePopup::present(bool on) {
    showing_ = on;
    if (present_) present_(on);
}

}  // namespace pr
