/*
 * Ties each operation's name to the Spy method of the same name and registers the component, so
 * that messages sent by name reach the methods that record them.
 */
#include "tests/support/Spy.h"

namespace hk::test {

std::vector<std::string> Spy::calls;

void Spy::describe(engine::ClassInfo<Spy>& c) {
    c.operation("OnContinueClick", &Spy::OnContinueClick);
    c.operation("Go", &Spy::Go);
    c.operation("Say", &Spy::Say);
    c.operation("Count", &Spy::Count);
    c.operation("CloseHint", &Spy::CloseHint);
    c.operation("SetEnableInterstital2", &Spy::SetEnableInterstital2);
    c.operation("SetDisableInterstital2", &Spy::SetDisableInterstital2);
    c.operation("ShowInterstitial", &Spy::ShowInterstitial);
    c.operation("SetSkipInterstatialTrue", &Spy::SetSkipInterstatialTrue);
}
HK_COMPONENT(Spy);

}  // namespace hk::test
