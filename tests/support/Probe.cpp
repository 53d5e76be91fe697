#include "support/Probe.h"

#include "platform/scene/Registry.h"

namespace pr::test {

// Shared by all probes; a test clears it before counting.
std::vector<std::string> Probe::events;

void Probe::bind(ClassBinder<Probe>& b) {
    b.field("value", &Probe::value)
        .field("label", &Probe::label)
        .field("other", &Probe::other)
        .field("calls", &Probe::calls)
        .field("fail", &Probe::fail)
        .method("Ping", &Probe::Ping)
        .method("Count", &Probe::Count)
        .method("UseOther", &Probe::UseOther)
        .method("RunCalls", &Probe::RunCalls);
}

}  // namespace pr::test

namespace pr {
using test::Probe;
}  // namespace pr
