#pragma once
// One row of a panel's button table: the button's object, set in the scene,
// and its button component, found when the panel is created. The row's
// position in the table is the button's number. Each kind of panel names its
// own record on this.

#include "engine/Describe.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace hk {

template <class B>
struct ButtonEntry {
    using Button = B;
    engine::Ref<engine::Object> button;  // a direct child of the panel
    engine::Ref<B> scr;                  // not scene data

protected:
    template <class R>
    static void describeEntry(engine::RecordInfo<R>& r) {
        r.template field<engine::Ref<engine::Object>>("button", &R::button);
    }
};

}  // namespace hk
