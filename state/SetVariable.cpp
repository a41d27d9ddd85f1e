/*
 * Sets one flag in the shared map on activation and saves all progress; with onlyWhenAbsent, a key
 * already there skips the save too.
 */
#include "state/SetVariable.h"

#include "engine/Describe.h"
#include "state/Settings.h"

namespace hk {

void SetVariable::describe(engine::ClassInfo<SetVariable>& c) {
    c.field("_variable", &SetVariable::_variable).required();
    c.field("_value", &SetVariable::_value);
    c.field("onlyWhenAbsent", &SetVariable::onlyWhenAbsent);
}
HK_COMPONENT(SetVariable);

void SetVariable::becameActive() {
    if (onlyWhenAbsent && Settings::data.contains(_variable)) return;
    Settings::data.set(_variable, _value);
    Settings::Save();
}

}  // namespace hk
