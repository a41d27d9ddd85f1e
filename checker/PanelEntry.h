#pragma once
// The taps that work a puzzle panel, read from the panel's own fields and
// from what it shows now: the entry of its answer, one wrong entry (to see
// it refused), and the tap that opens it once solved. Each step is a tap on
// one of the panel's buttons, with an item selected first where the panel
// takes items.

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace hk {
class Panel;
}

namespace hk::check {

class RoomView;

struct EntryStep {
    engine::Object* button = nullptr;
    std::string item;  // select this item before the tap ("": leave the selection)
};
using Entry = std::vector<EntryStep>;

class PanelEntry {
public:
    static bool solved(const Panel& p);
    // None when the panel cannot take that entry now (an item panel without
    // the items, a panel with a single button and no wrong order, ...).
    static std::optional<Entry> answer(Panel& p, const RoomView& view);
    static std::optional<Entry> wrong(Panel& p, const RoomView& view);
    static std::optional<Entry> open(Panel& p);
    // A wrong entry sets the bomb off.
    static bool explodes(const Panel& p);
};

}  // namespace hk::check
