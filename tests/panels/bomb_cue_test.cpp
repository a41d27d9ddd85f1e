// The bomb's words in the room: when its countdown starts, with a minute
// left, and once the blast's white-out has faded; none of them with the
// room's feedback switched off.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/Config.h"
#include "engine/Text.h"
#include "panels/BombTimer.h"
#include "tests/support/Harness.h"

namespace {

std::string said(hk::test::Harness& h) {
    if (!h.active("/GUICommon/Refusal")) return "";
    return h.obj("/GUICommon/Refusal/label").get<engine::Text>()->text;
}

TEST(BombCue, SaysWhenTheCountdownStartsWhenAMinuteIsLeftAndWhatTheBlastDid) {
    for (bool feedback : {true, false}) {
        SCOPED_TRACE(feedback ? "feedback on" : "feedback off");
        hk::test::Harness h;
        h.engine().config().set("room.feedback", feedback ? "true" : "false");
        ASSERT_TRUE(hk::startScene(h.engine(), "main"));
        h.frame();
        auto* timer = h.obj("/Bomb").get<hk::BombTimer>();
        timer->StartTimer();
        h.frame();
        EXPECT_EQ(said(h), feedback ? "The bomb is ticking! Set its four dials and press STOP within 20 minutes." : "");
        h.run(5);  // the words fade
        EXPECT_EQ(said(h), "");
        timer->timer = 61;
        h.run(1.1);
        EXPECT_EQ(said(h), feedback ? "One minute left on the bomb!" : "");
        timer->timer = 0.5f;
        h.run(1);
        EXPECT_TRUE(h.active("/Bomb/WhiteOut"));
        h.run(6.5);
        EXPECT_FALSE(h.active("/Bomb/WhiteOut"));
        EXPECT_TRUE(h.active("/Frames/south/Cabinet"));
        EXPECT_EQ(said(h), feedback ? "The bomb went off! The blast slammed the cabinet shut; its timer is back at 20:00." : "");
    }
}

}  // namespace
