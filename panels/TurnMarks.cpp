/*
 * Mirrors the panel's current block of turns in a row of marks. Each frame, update copies a
 * non-empty ansBuffer into shown_ and draw lights the marks from that copy, which outlasts the
 * buffer until an unsolved panel is at rest.
 */
#include "panels/TurnMarks.h"

#include "engine/Describe.h"
#include "engine/Object.h"
#include "panels/InputPanelTsumami.h"
#include "presentation/RoomFeedback.h"

namespace hk {

void TurnMarks::describe(engine::ClassInfo<TurnMarks>& c) {
    c.field("panel", &TurnMarks::panel).required();
    c.field("marks", &TurnMarks::marks).required();
    // draw uses both children unchecked, but skips unset marks.
    c.validates([](TurnMarks& t, engine::Diagnostics& d) {
        for (auto& m : t.marks)
            if (m && (!m->child("b0") || !m->child("b1")))
                d.error(t.object().where(), t.object().name() + ": mark '" + m->name() + "' needs children b0 and b1");
    });
}
HK_COMPONENT(TurnMarks);

void TurnMarks::becameActive() {
    shown_.clear();
    draw();
}

void TurnMarks::update(float) {
    const InputPanelTsumami& p = *panel;
    // Button 0 stands for all of them: while it is hidden, the last copy stays.
    bool atRest = !p.buttons.empty() && p.buttons.front().button && p.buttons.front().button->activeSelf();
    if (!p.ansBuffer.empty())
        shown_ = p.ansBuffer;
    else if (atRest && p.isCleared == 0)
        shown_.clear();
    if (!RoomFeedback::on()) shown_.clear();
    draw();
}

void TurnMarks::draw() {
    for (size_t i = 0; i < marks.size(); ++i) {
        if (!marks[i]) continue;
        bool filled = i < shown_.size();
        // With shown_ {0, 1} and three marks: b0, b1, then neither.
        marks[i]->child("b0")->setActive(filled && shown_[i] == 0);
        marks[i]->child("b1")->setActive(filled && shown_[i] != 0);
    }
}

}  // namespace hk
