#pragma once
// A panel of slots that take items from the inventory: a tap on an empty slot
// places the selected item there when the panel accepts it, a tap on a
// filled slot gives its item back. Solved when every slot holds its answer
// item (or stays empty where the answer is 0). The slot contents are stored,
// so placed items stay placed across visits and restarts.

#include <string>
#include <vector>

#include "panels/FacePanel.h"
#include "panels/InputPanelItemButton.h"

namespace hk {

struct ButtonDataItem : FaceEntry<InputPanelItemButton> {
    static constexpr const char* kRecordName = "ButtonDataItem";
    static void describe(engine::RecordInfo<ButtonDataItem>& r) { describeEntry(r); }
};

// button_idx holds item numbers: 0 for an empty slot, k for the k-th of `items`.
class InputPanelItem : public FacePanel<ButtonDataItem> {
public:
    std::vector<engine::Ref<engine::Object>> _items;  // the accepted items; their names are item names
    std::vector<std::string> items;                   // those names, taken when the panel is created

    static void describe(engine::ClassInfo<InputPanelItem>& c);
    static void validate(InputPanelItem& p, engine::Diagnostics& d);
    void created() override;
    void becameActive() override;

    int32_t GetItemIndex(const std::string& name) const;  // 1-based; 0 when not accepted
    const std::string& GetItemName(int32_t p) const;      // p counts from 0
    void ButtonTapped(int32_t no);
    void Clear();
};

}  // namespace hk
