#pragma once
// The bomb's face: colour dials and a STOP button. The first look at the
// unsolved panel starts the bomb's countdown; STOP with every dial at its
// answer defuses the bomb, STOP with any dial wrong sets it off. The dials'
// places are stored like an image panel's; the bomb never opens.

#include "panels/FacePanel.h"
#include "panels/InputPanelBombButton.h"

namespace hk {

class BombTimer;

struct ButtonDataBomb : FaceEntry<InputPanelBombButton> {
    static constexpr const char* kRecordName = "ButtonDataBomb";
    static void describe(engine::RecordInfo<ButtonDataBomb>& r) { describeEntry(r); }
};

class InputPanelBomb : public FacePanel<ButtonDataBomb> {
public:
    engine::Ref<engine::Object> buttonOk;  // the STOP button, pressed back on a stop
    engine::Ref<engine::Object> objBomb;   // carries the BombTimer

    static void describe(engine::ClassInfo<InputPanelBomb>& c);
    static void validate(InputPanelBomb& p, engine::Diagnostics& d);
    void created() override { CreateButtons(); }
    void becameActive() override;

    void ButtonTapped(const std::string& info);
    void ButtonStopTapped();
    void Clear();
};

}  // namespace hk
