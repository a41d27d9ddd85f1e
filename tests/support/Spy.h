/*
 * Turns each message into one line of text in a list shared by all Spy objects, in the order of
 * arrival. Nothing in the class empties that list.
 */
#pragma once
// A component that records the by-name messages it receives, for tests.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Describe.h"

namespace hk::test {

class Spy : public engine::Component {
public:
    static std::vector<std::string> calls;  // "object:Operation(arg)"
    static void describe(engine::ClassInfo<Spy>& c);
    // On an object named Door, Say with "hi" adds "Door:Say(hi)".
    void note(const std::string& what) { calls.push_back(object().name() + ":" + what); }
    void OnContinueClick() { note("OnContinueClick"); }
    // Recorded with brackets, unlike the other operations without an argument, so expected texts
    // must include them.
    void Go() { note("Go()"); }
    void Say(const std::string& s) { note("Say(" + s + ")"); }
    void Count(int32_t n) { note("Count(" + std::to_string(n) + ")"); }
    void CloseHint() { note("CloseHint"); }
    void SetEnableInterstital2() { note("SetEnableInterstital2"); }
    void SetDisableInterstital2() { note("SetDisableInterstital2"); }
    void ShowInterstitial() { note("ShowInterstitial"); }
    void SetSkipInterstatialTrue() { note("SetSkipInterstatialTrue"); }
};

}  // namespace hk::test
