#pragma once
// Shows spSet while every one of its requirements holds (all are read), each
// time its object becomes active. Not the inventory's ItemManager::ShowItem.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "frames/clsRequirement.h"

namespace hk {

class ShowItem : public engine::Component {
public:
    engine::Ref<engine::Object> spSet;
    RequirementList requirement;

    static void describe(engine::ClassInfo<ShowItem>& c);
    void becameActive() override;
    bool IsShow() const;
    void Show();
};

}  // namespace hk
