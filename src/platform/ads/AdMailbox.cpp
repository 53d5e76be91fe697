/*
 * Queues callbacks and runs the due ones in order. They are moved out of the list before the first
 * one runs, so a callback can post again without disturbing the loop.
 */
#include "platform/ads/AdMailbox.h"

#include <algorithm>

namespace pr::ads {

void AdMailbox::post(double due, long frame, std::function<void()> send) {
    letters_.push_back({due, frame, nextSeq_++, std::move(send)});
}

void AdMailbox::deliver(double now, long frame) {
    if (!letters_.empty()) deliverDue(now, frame);  // most frames: none
}

void AdMailbox::deliverDue(double now, long frame) {
    std::vector<Letter> due;
    auto isDue = [&](const Letter& l) { return l.due <= now && l.frame < frame; };
    for (Letter& l : letters_)
        if (isDue(l)) due.push_back(std::move(l));
    // A moved-from std::function need not be empty, so isDue is asked again; due and frame are
    // plain numbers and survive the move.
    std::erase_if(letters_, [&](const Letter& l) { return !l.send || isDue(l); });
    std::sort(due.begin(), due.end(),
              [](const Letter& a, const Letter& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Letter& l : due) l.send();
}

}  // namespace pr::ads
