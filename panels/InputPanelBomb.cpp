/*
 * Reads its stored state on activation, steps dials on their reports and tests them only on STOP.
 * The countdown lives in objBomb's BombTimer and is reached by messages, apart from a direct look
 * at its paused flag. Once isCleared is not 0, dials and STOP do nothing.
 */
#include "panels/InputPanelBomb.h"

#include "engine/Log.h"
#include "engine/Messages.h"
#include "panels/BombTimer.h"
#include "presentation/SoundManager.h"

namespace hk {

void InputPanelBomb::describe(engine::ClassInfo<InputPanelBomb>& c) {
    describePanel(c, {.opens = false, .wrongSound = false});
    describeButtons(c);
    c.field("buttonOk", &InputPanelBomb::buttonOk).required();
    c.field("objBomb", &InputPanelBomb::objBomb).required();
    c.operation("ButtonTapped", &InputPanelBomb::ButtonTapped);
    c.operation("ButtonStopTapped", &InputPanelBomb::ButtonStopTapped);
    c.validates(&InputPanelBomb::validate);
}
HK_COMPONENT(InputPanelBomb);

void InputPanelBomb::validate(InputPanelBomb& p, engine::Diagnostics& d) {
    checkContract(p, d);
    checkButtons(p, d);
    if (p.objBomb && !p.objBomb->get<BombTimer>())
        d.error(p.object().where(), p.object().name() + ": objBomb '" + p.objBomb->name() + "' has no BombTimer");
}

void InputPanelBomb::becameActive() {
    engine::Log::info("Bomb OnEnabled");
    // isCleared must be read before the countdown test below, or a defused bomb could start again.
    ReadCleared();
    ReadPositions();
    ShowLamp();
    // Only a countdown that is not running starts: coming back never restarts it.
    if (isCleared == 0 && objBomb->get<BombTimer>()->paused) engine::send(objBomb, "StartTimer");
}

void InputPanelBomb::ButtonTapped(const std::string& info) {
    // The text is parsed before the solved test, so a malformed report throws even on a solved
    // panel.
    Tap tap = ReadTap(info);
    if (isCleared != 0) return;
    SoundManager::PlaySound(soundSwitch);
    Step(tap);
}

void InputPanelBomb::ButtonStopTapped() {
    if (isCleared != 0) return;
    SoundManager::PlaySound(soundSwitch);
    engine::send(buttonOk, "ButtonPress");
    if (CheckAnswer()) {
        Clear();
        engine::send(objBomb, "Clear");
    } else {
        // The panel stays unsolved and Bomb leaves the clock paused, so the next activation starts
        // a new countdown.
        engine::send(objBomb, "Bomb");
    }
}

void InputPanelBomb::Clear() { Solve(); }

}  // namespace hk
