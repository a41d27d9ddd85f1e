#pragma once
// What every puzzle panel shares: its key stem and cleared state, the two
// lamps, the four sounds, the way on once solved, the save of its keys, and
// the table of buttons that learn their index. Each kind of panel derives
// from it and adds its own input; Panel is not a scene component itself.
//
// Stored keys: _name + "_isCleared", and for panels with positions
// _name + "_Num" + i (written by the kind in WriteKeys).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SoundSource.h"

namespace hk {

class Panel : public engine::Component {
public:
    std::string _name;
    int32_t isCleared = 0;
    engine::Ref<engine::Object> lampOK, lampNG;
    bool OpenAfterClear = false;
    engine::Ref<engine::Object> nextFrame;
    engine::Ref<engine::SoundSource> soundSwitch, soundNG, soundOK, soundOpen;

    void SetLampCleared();     // lampOK shown, lampNG hidden (an unset lamp is skipped)
    void SetLampNotCleared();  // the other way round
    void SaveData();           // the panel's keys into the flag map, then the whole store
    void Open();               // solved and set to open: leave the panel's frame for nextFrame
    void becameInactive() override { SaveData(); }

    std::string ClearedKey() const { return _name + "_isCleared"; }
    std::string NumKey(int32_t i) const { return _name + "_Num" + std::to_string(i); }

protected:
    // Which of the contract's fields a kind has, and whether it needs both lamps.
    struct Contract {
        bool opens = true;       // OpenAfterClear, nextFrame, soundOpen, "Open"
        bool wrongSound = true;  // soundNG
        bool lampsRequired = false;
    };
    template <class T>
    static void describePanel(engine::ClassInfo<T>& c, Contract has);
    template <class T>
    static void validatePanel(T& p, engine::Diagnostics& d) {
        checkContract(p, d);
    }
    static void checkContract(Panel& p, engine::Diagnostics& d);
    // For panels with indexed buttons, at load: every entry of the table is
    // set, carries the kind's Button component and is a child of the panel
    // (it talks to its parent); the answer (button numbers) is not empty and
    // names only buttons of the table.
    template <class Button, class Entry>
    static void checkButtonTable(Panel& p, const std::vector<Entry>& buttons, engine::Diagnostics& d);
    static void checkAnswerNamesButtons(Panel& p, const std::vector<int32_t>& ans, size_t buttons,
                                        engine::Diagnostics& d);

    void ReadCleared();  // isCleared := the cleared key (which must exist)
    void ShowLamp() { isCleared != 0 ? SetLampCleared() : SetLampNotCleared(); }
    // Panels with positions write their "_Num" keys here, in button order.
    virtual void WriteKeys() {}

    enum class Order { SaveThenLamp, LampThenSave };
    // The solving step: soundOK, isCleared := 1, the save and the OK lamp.
    void Solve(Order order = Order::SaveThenLamp);

    // Once, when the panel is created: each entry of the table (a record
    // with `button`, the object, and `scr`, its button component) finds its
    // component and hands it its index with Init(i).
    template <class Button, class Entry>
    void HandIndices(std::vector<Entry>& buttons);
};

template <class T>
void Panel::describePanel(engine::ClassInfo<T>& c, Contract has) {
    c.field("_name", &Panel::_name).required();
    c.field("lampOK", &Panel::lampOK);
    if (has.lampsRequired) c.required();
    c.field("lampNG", &Panel::lampNG);
    if (has.lampsRequired) c.required();
    c.field("soundSwitch", &Panel::soundSwitch);
    c.field("soundOK", &Panel::soundOK);
    if (has.wrongSound) c.field("soundNG", &Panel::soundNG);
    if (has.opens) {
        c.field("OpenAfterClear", &Panel::OpenAfterClear);
        c.field("nextFrame", &Panel::nextFrame);
        c.field("soundOpen", &Panel::soundOpen);
        void (T::*open)() = &Panel::Open;
        c.operation("Open", open);
    }
    void (T::*lampOn)() = &Panel::SetLampCleared;
    void (T::*lampOff)() = &Panel::SetLampNotCleared;
    void (T::*save)() = &Panel::SaveData;
    c.operation("SetLampCleared", lampOn);
    c.operation("SetLampNotCleared", lampOff);
    c.operation("SaveData", save);
    c.validates(&validatePanel<T>);
}

template <class Button, class Entry>
void Panel::checkButtonTable(Panel& p, const std::vector<Entry>& buttons, engine::Diagnostics& d) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Object* b = buttons[i].button.get();
        std::string which = p.object().name() + ": button " + std::to_string(i);
        if (!b) d.error(p.object().where(), which + " is not set");
        else if (!b->template get<Button>())
            d.error(b->where(), which + " has no " + engine::ComponentClass::of<Button>().name);
        else if (b->parent() != &p.object()) d.error(b->where(), which + " is not a child of the panel");
    }
}

template <class Button, class Entry>
void Panel::HandIndices(std::vector<Entry>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i].button ? buttons[i].button->template get<Button>() : nullptr;
        if (!b) {
            engine::Log::error(object().path() + ": button " + std::to_string(i) + " has no " +
                               engine::ComponentClass::of<Button>().name);
            continue;
        }
        buttons[i].scr = b->template ref<Button>();
        b->Init(int32_t(i));
    }
}

}  // namespace hk
