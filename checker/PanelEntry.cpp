/*
 * Works out which presses put a panel's right answer in, which put in a wrong one, and which
 * single press suits a panel that opens after it is cleared. An entry is a list of steps, each a
 * button and an item name, empty for a plain tap; nothing is pressed here. The public functions
 * pick a helper by the panel's dynamic type, and the helpers plan from the dials and slots as they
 * stand now, so an entry fits only until the panel changes. No value means that no such entry
 * could be built.
 */
#include "checker/PanelEntry.h"

#include <algorithm>

#include "checker/RoomView.h"
#include "panels/ButtonUpDown.h"
#include "panels/InputPanelBomb.h"
#include "panels/InputPanelImage.h"
#include "panels/InputPanelItem.h"
#include "panels/InputPanelNum.h"
#include "panels/InputPanelNumButton.h"
#include "panels/InputPanelSeq.h"
#include "panels/InputPanelTsumami.h"

namespace hk::check {

namespace {

// The keypad's keys by what they type.
engine::Object* key(InputPanelNum& p, const std::string& v) {
    for (auto& child : p.object().children())
        if (auto* k = child->get<InputPanelNumButton>(); k && k->v == v) return child.get();
    return nullptr;
}

// One tap per character, then the "ok" key. If any key is missing the whole entry is dropped, so
// no partial code is ever returned.
std::optional<Entry> typed(InputPanelNum& p, const std::vector<std::string>& chars) {
    Entry e;
    for (const std::string& c : chars) {
        engine::Object* k = key(p, c);
        if (!k) return std::nullopt;
        e.push_back({k, ""});
    }
    engine::Object* ok = key(p, "ok");
    if (!ok) return std::nullopt;
    e.push_back({ok, ""});
    return e;
}

// Presses of buttons by number (sequence and knob panels).
template <class Row>
std::optional<Entry> pressed(const std::vector<Row>& buttons, const std::vector<int32_t>& order) {
    Entry e;
    for (int32_t n : order) {
        // Numbers count from 0 and index the buttons directly; one bad number voids the entry.
        if (n < 0 || size_t(n) >= buttons.size() || !buttons[size_t(n)].button) return std::nullopt;
        e.push_back({buttons[size_t(n)].button.get(), ""});
    }
    return e;
}

// The answer with its last press changed to another button.
template <class Row>
std::optional<Entry> wrongOrder(const std::vector<Row>& buttons, std::vector<int32_t> order) {
    if (order.empty() || buttons.size() < 2) return std::nullopt;
    // The length stays the same and only the last press differs: 2,0,3 becomes 2,0,0, and 1,0
    // becomes 1,1. Two buttons are required above so that 1 is a valid number.
    order.back() = order.back() == 0 ? 1 : 0;
    return pressed(buttons, order);
}

// Taps that step a dial from the face it shows to `to`: on the face itself
// (one face on) or on its "down" arrow (one back), whichever is fewer.
template <class Row>
bool stepDial(const Row& row, int32_t from, int32_t to, Entry& e) {
    // Comes before the face checks, so a dial that already fits needs no taps even when it has no
    // faces to count.
    if (from == to) return true;
    auto* dial = row.scr.get();
    int32_t n = dial ? int32_t(dial->sprites.size()) : 0;
    if (n == 0 || to < 0 || to >= n) return false;
    // The remainder of a negative number is negative in C++, hence the added n. With 5 faces,
    // going from 4 to 1 gives up 2 and down 3; from 1 to 4 gives up 3 and down 2.
    int32_t up = ((to - from) % n + n) % n, down = n - up;
    engine::Object* downArrow = nullptr;
    for (auto& child : row.button->children())
        if (child->name() == "down" && child->template get<ButtonUpDown>()) downArrow = child.get();
    // A tie, or a dial without the arrow, goes to taps on the face.
    if (downArrow && down < up)
        e.insert(e.end(), size_t(down), {downArrow, ""});
    else
        e.insert(e.end(), size_t(up), {row.button.get(), ""});
    return true;
}

// The dials from what they show to `target`, the first dial that changes
// first (so that no dial set in between completes the answer early).
template <class P>
std::optional<Entry> dialsTo(P& p, const std::vector<int32_t>& target, size_t first) {
    Entry e;
    // Puts the chosen dial in front and leaves the others in index order. For a wrong entry that
    // dial gets its wrong face before the others reach theirs.
    std::vector<size_t> order{first};
    for (size_t i = 0; i < p.buttons.size(); ++i)
        if (i != first) order.push_back(i);
    for (size_t i : order)
        if (!p.buttons[i].button || !stepDial(p.buttons[i], p.button_idx.at(i), target[i], e)) return std::nullopt;
    return e;
}

template <class P>
std::vector<int32_t> answerOf(const P& p) {
    std::vector<int32_t> a;
    for (auto& row : p.buttons) a.push_back(row.ans);
    return a;
}

// The answer with one dial (the first that has two faces or more) a face on.
template <class P>
std::optional<std::pair<std::vector<int32_t>, size_t>> wrongDials(const P& p) {
    std::vector<int32_t> w = answerOf(p);
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        auto* dial = p.buttons[i].scr.get();
        int32_t n = dial ? int32_t(dial->sprites.size()) : 0;
        if (n >= 2) {
            // Wraps past the last face: with 4 faces, answer 3 becomes 0. Two faces or more
            // guarantee that the result differs from the answer.
            w[i] = (w[i] + 1) % n;
            return std::make_pair(w, i);
        }
    }
    return std::nullopt;
}

std::optional<Entry> withButton(std::optional<Entry> e, engine::Object* button) {
    if (!e || !button) return std::nullopt;
    e->push_back({button, ""});
    return e;
}

// The faces to set come from the rows' answers; OK is appended only if the panel has that button.
std::optional<Entry> imageAnswer(InputPanelImage& p) {
    std::vector<int32_t> a = answerOf(p);
    std::optional<Entry> e;
    if (p.button_idx == a && !p.buttons.empty()) {
        // Set already (while a prerequisite failed): OK tests it again, and
        // without OK one dial steps away and back.
        e = Entry{};
        if (!p.okButton) {
            auto w = wrongDials(p);
            if (!w) return std::nullopt;
            e = dialsTo(p, w->first, w->second);
            if (!e) return std::nullopt;
            // Only this dial moved, so bringing it back restores the whole answer. With answer 2
            // of 4 faces it goes to 3, then returns by one tap on the arrow, or by three on the
            // face if there is no arrow.
            if (!stepDial(p.buttons[w->second], w->first[w->second], a[w->second], *e)) return std::nullopt;
        }
    } else {
        e = dialsTo(p, a, 0);
    }
    return p.okButton ? withButton(e, p.buttonOk.get()) : e;
}

std::optional<Entry> imageWrong(InputPanelImage& p) {
    auto w = wrongDials(p);
    if (!w) return std::nullopt;
    auto e = dialsTo(p, w->first, w->second);
    return p.okButton ? withButton(e, p.buttonOk.get()) : e;
}

// Items the panel takes, by number (1 for the first of `items`).
const std::string* accepted(const InputPanelItem& p, int32_t k) {
    return k >= 1 && size_t(k) <= p.items.size() ? &p.items[size_t(k - 1)] : nullptr;
}

bool held(const RoomView& view, const std::string& item) {
    auto s = view.slots();
    return std::find(s.begin(), s.end(), item) != s.end();
}

// Plans in two passes, all removals before all insertions. If slots want items 1 and 2 and show 2
// and nothing, the first slot is tapped empty, then gets item 1, and the second gets the freed
// item 2.
std::optional<Entry> itemAnswer(InputPanelItem& p, const RoomView& view) {
    Entry e;
    // Wrong items come out first: they go back to the inventory, where the
    // slots that want them can take them from.
    std::vector<std::string> freed;
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        int32_t now = p.button_idx.at(i);
        // Zero is an empty slot. A slot whose answer is zero but which holds something is emptied
        // as well.
        if (now != 0 && now != p.buttons[i].ans) {
            e.push_back({p.buttons[i].button.get(), ""});
            if (const std::string* name = accepted(p, now)) freed.push_back(*name);
        }
    }
    for (size_t i = 0; i < p.buttons.size(); ++i) {
        int32_t want = p.buttons[i].ans, now = p.button_idx.at(i);
        if (want == 0 || now == want) continue;
        const std::string* name = accepted(p, want);
        // The item must be in the inventory now or come out in the first pass; otherwise the
        // answer cannot be given yet.
        if (!name || !(held(view, *name) || std::count(freed.begin(), freed.end(), *name))) return std::nullopt;
        e.push_back({p.buttons[i].button.get(), *name});
    }
    // Every slot is right already, so there is nothing to press.
    if (e.empty()) return std::nullopt;
    // Neither pass checks its buttons when adding steps, so one check here covers both.
    for (auto& step : e)
        if (!step.button) return std::nullopt;
    return e;
}

// Takes the first held item that some empty slot does not want. Only empty slots count, so nothing
// has to be taken out first, and a slot meant to stay empty will do too.
std::optional<Entry> itemWrong(InputPanelItem& p, const RoomView& view) {
    for (size_t k = 1; k <= p.items.size(); ++k) {
        if (!held(view, p.items[k - 1])) continue;
        for (size_t i = 0; i < p.buttons.size(); ++i)
            if (p.button_idx.at(i) == 0 && p.buttons[i].ans != int32_t(k) && p.buttons[i].button)
                return Entry{{p.buttons[i].button.get(), p.items[k - 1]}};
    }
    return std::nullopt;
}

template <class Row>
std::optional<Entry> firstButton(const std::vector<Row>& buttons) {
    // An inactive first button gives no entry; later buttons are not tried instead.
    if (buttons.empty() || !buttons[0].button || !buttons[0].button->activeInScene()) return std::nullopt;
    return Entry{{buttons[0].button.get(), ""}};
}

}  // namespace

bool PanelEntry::solved(const Panel& p) { return p.isCleared != 0; }

bool PanelEntry::explodes(const Panel& p) { return dynamic_cast<const InputPanelBomb*>(&p) != nullptr; }

// Only item panels need the view, to see what is held. A bomb panel must have its OK button,
// unlike an image panel; if its dials are right already, OK is the whole entry.
std::optional<Entry> PanelEntry::answer(Panel& p, const RoomView& view) {
    if (auto* num = dynamic_cast<InputPanelNum*>(&p)) return typed(*num, splitCharacters(num->ans));
    if (auto* seq = dynamic_cast<InputPanelSeq*>(&p)) return pressed(seq->buttons, seq->ans);
    if (auto* knob = dynamic_cast<InputPanelTsumami*>(&p)) return pressed(knob->buttons, knob->ans);
    if (auto* image = dynamic_cast<InputPanelImage*>(&p)) return imageAnswer(*image);
    if (auto* item = dynamic_cast<InputPanelItem*>(&p)) return itemAnswer(*item, view);
    if (auto* bomb = dynamic_cast<InputPanelBomb*>(&p)) return withButton(dialsTo(*bomb, answerOf(*bomb), 0), bomb->buttonOk.get());
    return std::nullopt;
}

std::optional<Entry> PanelEntry::wrong(Panel& p, const RoomView& view) {
    if (auto* num = dynamic_cast<InputPanelNum*>(&p)) {
        std::vector<std::string> chars = splitCharacters(num->ans);
        // Without a first character there is nothing to change.
        if (chars.empty()) return std::nullopt;
        // The first character changed to another key's.
        for (auto& child : p.object().children())
            if (auto* k = child->get<InputPanelNumButton>(); k && k->v != "ok" && k->v != chars[0]) {
                // The rest of the code is kept, so the length matches the answer: for 12, if the
                // first other key is 3, the presses are 3, 2, ok. The "ok" key is passed over
                // because it ends the entry instead of typing.
                chars[0] = k->v;
                return typed(*num, chars);
            }
        return std::nullopt;
    }
    if (auto* seq = dynamic_cast<InputPanelSeq*>(&p)) return wrongOrder(seq->buttons, seq->ans);
    if (auto* knob = dynamic_cast<InputPanelTsumami*>(&p)) return wrongOrder(knob->buttons, knob->ans);
    if (auto* image = dynamic_cast<InputPanelImage*>(&p)) return imageWrong(*image);
    if (auto* item = dynamic_cast<InputPanelItem*>(&p)) return itemWrong(*item, view);
    if (auto* bomb = dynamic_cast<InputPanelBomb*>(&p)) {
        // As for image panels, the changed dial goes first, but here OK always ends the entry.
        auto w = wrongDials(*bomb);
        if (!w) return std::nullopt;
        return withButton(dialsTo(*bomb, w->first, w->second), bomb->buttonOk.get());
    }
    return std::nullopt;
}

// Applies only to panels with OpenAfterClear set, and gives one plain tap. Number panels use their
// first key child, whatever it types; the other kinds listed use their first button. A bomb panel
// gets no entry even with the flag set.
std::optional<Entry> PanelEntry::open(Panel& p) {
    if (!p.OpenAfterClear) return std::nullopt;
    if (dynamic_cast<InputPanelNum*>(&p)) {
        for (auto& child : p.object().children())
            if (child->get<InputPanelNumButton>()) return Entry{{child.get(), ""}};
        return std::nullopt;
    }
    if (auto* seq = dynamic_cast<InputPanelSeq*>(&p)) return firstButton(seq->buttons);
    if (auto* knob = dynamic_cast<InputPanelTsumami*>(&p)) return firstButton(knob->buttons);
    if (auto* image = dynamic_cast<InputPanelImage*>(&p)) return firstButton(image->buttons);
    if (auto* item = dynamic_cast<InputPanelItem*>(&p)) return firstButton(item->buttons);
    return std::nullopt;
}

}  // namespace hk::check
