#pragma once
// Hides spSet while every one of its requirements holds (all are read), each
// time its object becomes active; an empty list always hides it. Not the
// inventory's ItemManager::HideItem.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/clsRequirement.h"

namespace hk {

class HideItem : public engine::Component {
public:
    engine::Ref<engine::Object> spSet;
    RequirementList requirement;

    static void describe(engine::ClassInfo<HideItem>& c);
    void becameActive() override;
    bool IsHide() const;
};

}  // namespace hk
