#pragma once
// What the panels of face buttons share (the image, item and bomb panels): a
// table of buttons, each with the answer it must show; the value each button
// shows (a face, or for the item panel an item number) in button_idx, stored
// under _name + "_Num" + i; and the answer test. Not a scene component.

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ClassInfo.h"
#include "panels/ButtonEntry.h"
#include "panels/Panel.h"
#include "state/Settings.h"

namespace hk {

// One row of a face panel's button table, with the answer the button must
// show; each kind names its own record.
template <class B>
struct FaceEntry : ButtonEntry<B> {
    int32_t ans = 0;  // what it must show for the answer

protected:
    template <class R>
    static void describeEntry(engine::RecordInfo<R>& r) {
        ButtonEntry<B>::describeEntry(r);
        r.template field<int32_t>("ans", &R::ans);
    }
};

template <class Entry>
class FacePanel : public Panel {
public:
    using Button = typename Entry::Button;
    std::vector<Entry> buttons;      // a button's place here is its number
    std::vector<int32_t> button_idx;  // what each button shows

    // Every button shows its answer.
    bool CheckAnswer() const {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (button_idx.at(i) != buttons[i].ans) return false;
        return true;
    }

protected:
    template <class T>
    static void describeButtons(engine::ClassInfo<T>& c) {
        c.field("buttons", &FacePanel::buttons).required();
    }
    // The button table (Panel::checkButtonTable), and each button has at
    // least `facesNeeded` faces and an answer that is one of them.
    static void checkButtons(FacePanel& p, engine::Diagnostics& d, size_t facesNeeded = 0);

    // Once, when the panel is created: one 0 per button, and each button
    // learns its number.
    void CreateButtons() {
        button_idx.assign(buttons.size(), 0);
        HandIndices<Button>(buttons);
    }
    // Each time it becomes active: every "_Num" key first, then each button
    // shows its value. A value the button has no face for leaves the face it
    // shows, and the record takes that face, so that what is tested and
    // stored is what the player sees.
    void ReadPositions() {
        for (size_t i = 0; i < buttons.size(); ++i) button_idx[i] = Settings::data.at(NumKey(int32_t(i)));
        for (size_t i = 0; i < buttons.size(); ++i) {
            Scr(i).SetPanelIndex(button_idx[i]);
            button_idx[i] = Scr(i).GetSelectedIndex();
        }
    }
    void WriteKeys() override {
        for (size_t i = 0; i < button_idx.size(); ++i) Settings::data.set(NumKey(int32_t(i)), button_idx[i]);
    }

    Button& Scr(size_t n) { return *buttons.at(n).scr; }

    // A dial's report "n,direction" (button 3 stepping down: "3,down").
    struct Tap {
        size_t n;
        std::string direction;
    };
    Tap ReadTap(const std::string& info) const;
    // Button n steps that way and its entry follows what it shows.
    void Step(const Tap& t) {
        Scr(t.n).SetNextPanel(t.direction);
        button_idx.at(t.n) = Scr(t.n).GetSelectedIndex();
    }
};

template <class Entry>
void FacePanel<Entry>::checkButtons(FacePanel& p, engine::Diagnostics& d, size_t facesNeeded) {
    checkButtonTable<Button>(p, p.buttons, d);
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        const Entry& e = p.buttons[i];
        const Button* b = e.button ? e.button->template get<Button>() : nullptr;
        if (!b) continue;  // reported with the table
        std::string which = p.object().name() + ": button " + std::to_string(i) + " (" + e.button->name() + ")";
        size_t faces = b->FaceCount();
        if (faces < facesNeeded)
            d.error(p.object().where(),
                    which + " has " + std::to_string(faces) + " faces, needs " + std::to_string(facesNeeded));
        if (e.ans < 0 || size_t(e.ans) >= faces)
            d.error(p.object().where(), which + ": the answer " + std::to_string(e.ans) + " is not one of its " +
                                            std::to_string(faces) + " faces");
    }
}

template <class Entry>
typename FacePanel<Entry>::Tap FacePanel<Entry>::ReadTap(const std::string& info) const {
    size_t comma = info.find(',');
    size_t n = 0;
    const char* first = info.data();
    const char* last = info.data() + (comma == std::string::npos ? info.size() : comma);
    auto [end, err] = std::from_chars(first, last, n);
    if (comma == std::string::npos || err != std::errc() || end != last || n >= buttons.size())
        throw std::invalid_argument(object().path() + ": '" + info + "' names no button of the panel");
    size_t next = info.find(',', comma + 1);
    return {n, info.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1)};
}

}  // namespace hk
