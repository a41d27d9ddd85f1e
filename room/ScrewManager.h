#pragma once
// A set of screws that the driver item takes out one by one. Each screw's
// flag "isv" + _name + index is 1 while it is in; the pictures follow the
// flags once, when the manager starts, and afterwards each tap hides its own
// screw. With isDriverHide the last screw also stores _name +
// "_isAllDetached" = 1 and takes the driver out of the bar.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class ScrewManager : public engine::Component {
public:
    std::string _name;
    engine::Ref<engine::Object> driver;  // the driver item's object; its name is the item name
    std::vector<engine::Ref<engine::Object>> screws;  // index = screw index
    std::string key;  // "isv" + _name
    bool isDriverHide = false;

    static void describe(engine::ClassInfo<ScrewManager>& c);
    static void validate(ScrewManager& m, engine::Diagnostics& d);
    void started() override;

    void SetActiveScrews();
    void OnScrewTapped(engine::Ref<engine::Object> screw);
    bool IsAllScrewHidden() const;
    // The lowest index that holds the screw; 0, with an error line, for one
    // that is not in the list.
    int32_t GetScrewIndex(const engine::Ref<engine::Object>& screw) const;
};

}  // namespace hk
