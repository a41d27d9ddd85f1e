/*
 * Lists what can be tried in the room as it stands now. Hotspots come first, frame by frame, then
 * the panels in view, then the countdown and the restart. Nothing is tapped here: each action
 * holds a path, and a tap also its point, to be carried out later.
 */
#include "checker/ActionFinder.h"

#include "checker/PanelEntry.h"
#include "checker/RoomView.h"
#include "panels/ButtonOk.h"
#include "panels/ButtonStop.h"
#include "panels/ButtonUpDown.h"
#include "panels/InputPanelBombButton.h"
#include "panels/InputPanelImageButton.h"
#include "panels/InputPanelItemButton.h"
#include "panels/InputPanelNumButton.h"
#include "panels/InputPanelSeqButton.h"
#include "panels/InputPanelTsumamiButton.h"
#include "panels/Panel.h"

namespace hk::check {

bool ActionFinder::isPanelButton(const engine::Object& o) {
    return o.get<InputPanelNumButton>() || o.get<InputPanelSeqButton>() || o.get<InputPanelTsumamiButton>() ||
           o.get<InputPanelImageButton>() || o.get<InputPanelItemButton>() || o.get<InputPanelBombButton>() ||
           o.get<ButtonUpDown>() || o.get<ButtonOk>() || o.get<ButtonStop>();
}

std::vector<Action> ActionFinder::find(const RoomView& view) {
    std::vector<Action> out;
    for (engine::Object* frame : view.activeFrames()) {
        for (engine::Object* o : subtree(*frame)) {
            // A panel's buttons are skipped as single taps, because the entries built below press
            // them in a meaningful order.
            if (!o->activeInScene() || isPanelButton(*o)) continue;
            auto* area = o->get<engine::TapArea>();
            if (!area || !area->enabled) continue;
            if (auto p = view.reach(*area)) out.push_back({ActionKind::Tap, o->path(), *p, false});
        }
    }
    for (Panel* p : view.panelsInView()) {
        std::string path = p->object().path();
        // A solved panel offers at most its opening, never another answer or wrong entry.
        if (PanelEntry::solved(*p)) {
            if (PanelEntry::open(*p)) out.push_back({ActionKind::PanelOpen, path, {}, false});
            continue;
        }
        if (PanelEntry::answer(*p, view)) out.push_back({ActionKind::PanelAnswer, path, {}, false});
        if (PanelEntry::wrong(*p, view))
            out.push_back({ActionKind::PanelWrong, path, {}, PanelEntry::explodes(*p)});
    }
    if (view.countdownRunning()) out.push_back({ActionKind::Timeout, "", {}, true});
    // Added in every state, so the list is never empty.
    out.push_back({ActionKind::Restart, "", {}, false});
    return out;
}

}  // namespace hk::check
