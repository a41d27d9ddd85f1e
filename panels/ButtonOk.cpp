/*
 * Hands each tap to TapToPanel; the answer test stays with the panel.
 */
#include "panels/ButtonOk.h"

namespace hk {

void ButtonOk::describe(engine::ClassInfo<ButtonOk>& c) {
    describePress(c);
    describePressedByPanel(c);
}
HK_COMPONENT(ButtonOk);

void ButtonOk::onTap() { TapToPanel("Ok"); }

}  // namespace hk
