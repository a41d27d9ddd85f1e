#include "panels/InputPanelSeqButton.h"

#include <algorithm>

#include "panels/InputPanelSeq.h"

namespace hk {

void InputPanelSeqButton::describe(engine::ClassInfo<InputPanelSeqButton>& c) {
    describePress(c);
    describePressedByPanel(c);
    c.validates(&InputPanelSeqButton::validate);
}
HK_COMPONENT(InputPanelSeqButton);

// A button that its panel does not list would never learn its number, and
// its taps would reach no panel or count as no button.
void InputPanelSeqButton::validate(InputPanelSeqButton& b, engine::Diagnostics& d) {
    engine::Object* parent = b.object().parent();
    InputPanelSeq* panel = parent ? parent->get<InputPanelSeq>() : nullptr;
    bool listed = panel && std::any_of(panel->buttons.begin(), panel->buttons.end(),
                                       [&](const ButtonSeqData& e) { return e.button.get() == &b.object(); });
    if (!listed)
        d.error(b.object().where(),
                b.object().name() + ": a sequence button is listed in the buttons of its parent's InputPanelSeq");
}

void InputPanelSeqButton::onTap() { TapToPanel("ButtonTapped", no); }

}  // namespace hk
