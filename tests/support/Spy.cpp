#include "tests/support/Spy.h"

namespace hk::test {

std::vector<std::string> Spy::calls;

void Spy::describe(engine::ClassInfo<Spy>& c) {
    c.operation("OnContinueClick", &Spy::OnContinueClick);
    c.operation("Go", &Spy::Go);
    c.operation("Say", &Spy::Say);
    c.operation("Count", &Spy::Count);
    c.operation("CloseHint", &Spy::CloseHint);
}
HK_COMPONENT(Spy);

}  // namespace hk::test
