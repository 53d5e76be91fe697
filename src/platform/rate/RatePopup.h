#pragma once
// The rate-this-app prompt: counts the game's custom events and, when its own
// conditions say it is due, shows its panel of big pictures (stars, later,
// never). A rating opens the app's store page through the device.
//
// The panel itself is scene data: a component of the scene registers as the
// presenter and shows or hides it; without one the prompt never shows.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rate/RateFile.h"
#include "platform/rate/RateRules.h"

namespace pr {

class Device;

class RatePopup {
public:
    enum class Answer { Rated, Later, Never };
    /// Seconds since the epoch; tests set their own.
    using Clock = std::function<int64_t()>;

    RatePopup(std::string prefsFolder, Device& device);


    /// Counts one custom event and writes it through.
    void CustomEvent();
    /// Shows the prompt when it is due and a presenter is there; `done` (may
    /// be empty) runs with whether it was shown.
    void ShowIfDue(std::function<void(bool shown)> done = {});
    /// The child's (or parent's) answer to the shown prompt. Rated opens the
    /// store page; Rated and Never end the asking for good.
    void answer(Answer a);

    /// The scene's panel: called with true to show it, false to hide it.
    void setPresenter(std::function<void(bool)> present) { present_ = std::move(present); }
    /// The panel is gone (its scene ended): a prompt it showed counts as closed.
    void clearPresenter() {
        present_ = nullptr;
        showing_ = false;
    }

    void setClock(Clock c) { clock_ = std::move(c); }
    void setRules(RateRules r) { rules_ = r; }

    bool showing() const { return showing_; }
    const RateState& state() const { return file_.state(); }
    /// "https://<store host>/store/apps/details?id=<package>".
    std::string storePage() const;

private:
    void present(bool on);
    /// The stored state, with the first start filled in when it is not yet known.
    RateState current();

    Device& device_;
    RateFile file_;
    RateRules rules_;
    Clock clock_;
    std::function<void(bool)> present_;
    bool showing_ = false;
};

}  // namespace pr
