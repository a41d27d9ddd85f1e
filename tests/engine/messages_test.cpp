// By-name messages: delivery order, argument kinds, missing receivers and
// the error boundary around each handler.

#include <gtest/gtest.h>

#include "engine/Describe.h"
#include "engine/Messages.h"
#include "tests/support/Harness.h"

namespace {

// The handlers' shared record, in the order they ran. It outlives each test's harness, so every
// test clears it after loading the scene and before sending.
std::vector<std::string> g_got;

class Receiver : public engine::Component {
public:
    std::string tag;
    static void describe(engine::ClassInfo<Receiver>& c) {
        c.field("tag", &Receiver::tag);
        c.operation("Ping", &Receiver::Ping);
        c.operation("Text", &Receiver::Text);
        c.operation("Number", &Receiver::Number);
        c.operation("Obj", &Receiver::Obj);
        c.operation("Fail", &Receiver::Fail);
    }
    void Ping() { g_got.push_back(tag + ":ping"); }
    void Text(const std::string& s) { g_got.push_back(tag + ":" + s); }
    void Number(int32_t n) { g_got.push_back(tag + ":" + std::to_string(n)); }
    void Obj(engine::Ref<engine::Object> o) { g_got.push_back(tag + ":" + o->name()); }
    // Records itself before throwing, so the test can tell a handler that ran and failed from one
    // that was never reached.
    void Fail() {
        g_got.push_back(tag + ":before");
        throw std::runtime_error("boom");
    }
};
HK_COMPONENT(Receiver);

// Shares only Ping with Receiver, so a Ping to the scene's object counts three handlers and a Text
// two. In the scene it stands between the two Receivers, so delivery grouped by class would give a
// different order.
class Other : public engine::Component {
public:
    static void describe(engine::ClassInfo<Other>& c) { c.operation("Ping", &Other::Ping); }
    void Ping() { g_got.push_back("other:ping"); }
};
HK_COMPONENT(Other);

const char* kScene = R"(
objects:
  - name: T
    components:
      - Receiver: {tag: first}
      - Other: {}
      - Receiver: {tag: second}
)";

TEST(Messages, ReachEveryReceiverInTheOrderTheyWereAdded) {
    hk::test::Harness h;
    h.load(kScene);
    g_got.clear();
    EXPECT_EQ(engine::send(h.obj("/T"), "Ping"), 3);
    engine::send(h.obj("/T"), "Text", std::string("hi"));
    engine::send(h.obj("/T"), "Number", int32_t(7));
    // The object is sent a reference to itself, and Obj records its name, hence "first:T" and
    // "second:T".
    engine::send(h.obj("/T"), "Obj", h.obj("/T").ref());
    EXPECT_EQ(g_got, (std::vector<std::string>{"first:ping", "other:ping", "second:ping", "first:hi", "second:hi",
                                               "first:7", "second:7", "first:T", "second:T"}));
}

TEST(Messages, MissingReceiverAndWrongArgumentAreLoggedAndDoNothingElse) {
    hk::test::Harness h;
    h.load(kScene);
    g_got.clear();
    EXPECT_EQ(engine::send(h.obj("/T"), "Nobody"), 0);
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "\"Nobody\" has no receiver on /T"));
    // The text "7" is not converted to the number 7: neither Receiver runs, so the count is 0 and
    // g_got stays empty.
    EXPECT_EQ(engine::send(h.obj("/T"), "Number", std::string("7")), 0);
    EXPECT_TRUE(h.log.contains(engine::LogLevel::Error, "carries a text, but Receiver takes an integer"));
    EXPECT_TRUE(g_got.empty());
}

TEST(Messages, AnErrorEndsOnlyThatHandlerAndASendToNothingEndsTheSender) {
    hk::test::Harness h;
    h.load(kScene);
    g_got.clear();
    engine::send(h.obj("/T"), "Fail");
    // Both receivers ran up to their throw; the sender went on.
    EXPECT_EQ(g_got, (std::vector<std::string>{"first:before", "second:before"}));
    // One line for each throwing handler, naming class, operation and object path. Two Receivers
    // throw, so the count is 2.
    EXPECT_EQ(h.log.count("boom (in Receiver.Fail of /T)"), 2u);
    // An empty reference is a different case from an object without a receiver: that one logs and
    // returns 0, while this throws in the sender itself.
    engine::Ref<engine::Object> none;
    EXPECT_THROW(engine::send(none, "Ping"), engine::MissingReference);
}

}  // namespace
