/*
 * Exercises the text script parser and its playback queue. Parse turns lines of a time, an action
 * and its arguments into ScriptAction records, or fails with a message that names the line. A time
 * prefixed with + is relative to the previous action's time; otherwise it is absolute. TakeDue
 * then hands out the actions whose time has come. The tests cover every action kind, pad and stick
 * input, key names containing '+', the error for each bad form, and the order in which due actions
 * are released.
 */
#include "Quorrel/Framework/Script.h"

#include <gtest/gtest.h>

using framework::Script;
using framework::ScriptAction;
using Kind = ScriptAction::Kind;

TEST(Script, ParsesEveryActionWithRelativeTimes)
{
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("# start\n"
                             "0.5 move 10 20\n"
                             "+0.25 click 512 384 right\r\n"
                             "\n"
                             "1 down 1 2\n"
                             "1 up 1.5 2.5 left\n"
                             "1 doubleclick 3 4\n"
                             "2 wheel 5 6 -2\n"
                             "2 key alt+return\n"
                             "2 keydown shift\n"
                             "2 keyup shift\n"
                             "2 text  hello world \n"
                             "3 screenshot out dir/shot.png\n"
                             "+1 quit\n",
                             error))
        << error;
    const auto& a = script.GetActions();
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a[0].kind, Kind::Move);
    EXPECT_FLOAT_EQ(a[0].x, 10.0f);
    EXPECT_FLOAT_EQ(a[0].y, 20.0f);
    // +0.25 after 0.5 gives 0.75. Likewise the final +1 after 3 gives 4.0.
    EXPECT_DOUBLE_EQ(a[1].time, 0.75);
    EXPECT_EQ(a[1].kind, Kind::Click);
    // A click naming right stores button 3. A down with no button name gets 1, the same value as
    // an explicit left.
    EXPECT_EQ(a[1].button, 3);
    EXPECT_EQ(a[2].button, 1);
    EXPECT_FLOAT_EQ(a[3].x, 1.5f);
    EXPECT_EQ(a[4].kind, Kind::DoubleClick);
    EXPECT_EQ(a[5].notches, -2);
    EXPECT_EQ(a[6].keys, (std::vector<std::string>{"alt", "return"}));
    EXPECT_EQ(a[7].kind, Kind::KeyDown);
    EXPECT_EQ(a[8].kind, Kind::KeyUp);
    // Text keeps its inner spaces but loses the leading and trailing ones. The CRLF ending on the
    // click line is accepted as well.
    EXPECT_EQ(a[9].text, "hello world");
    // Screenshot takes the rest of the line as its path, spaces included.
    EXPECT_EQ(a[10].text, "out dir/shot.png");
    EXPECT_EQ(a[11].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(a[11].time, 4.0);
    EXPECT_EQ(a[11].line, 14);
}

TEST(Script, PadActionsNameAButtonOrAStickPosition)
{
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 pad a\n+0.1 pad dpleft\n1 stick -1 0.5\n2 stick 0 0\n", error)) << error;
    const auto& actions = script.GetActions();
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].kind, Kind::Pad);
    // A pad action keeps the button name in text.
    EXPECT_EQ(actions[1].text, "dpleft");
    EXPECT_EQ(actions[2].kind, Kind::Stick);
    EXPECT_FLOAT_EQ(actions[2].x, -1.0f);
    EXPECT_FLOAT_EQ(actions[2].y, 0.5f);
}

TEST(Script, KeyNamedPlusStaysAKey)
{
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 key +\n0 key shift++\n", error)) << error;
    // A lone '+' is a key name. In shift++ the first '+' separates the keys and the second is the
    // key itself.
    EXPECT_EQ(script.GetActions()[0].keys, std::vector<std::string>{"+"});
    EXPECT_EQ(script.GetActions()[1].keys, (std::vector<std::string>{"shift", "+"}));
}

TEST(Script, RejectsBadLinesNamingTheLine)
{
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"click 1 2\n", "line 1: expected a time"},
        {"0 jump\n", "line 1: unknown action 'jump'"},
        {"0 move 1\n", "expected logical x and y"},
        {"0 move x 1\n", "expected logical x and y"},
        {"0 click 1 2 middle\n", "button must be left or right"},
        {"0 wheel 1 2 0\n", "non-zero number of wheel notches"},
        {"0 key\n", "expected a key name"},
        {"0 text\n", "expected the text"},
        {"0 screenshot\n", "expected a file path"},
        {"0 quit now\n", "unexpected 'now'"},
        {"2 quit\n1 quit\n", "line 2: time goes backwards"},
        {"-1 quit\n", "expected a time"},
        {"nan quit\n", "expected a time"},
        {"0 move 1 inf\n", "expected logical x and y"},
        {"1e308 quit\n+1e308 quit\n", "line 2: time out of range"},
        {"0 pad\n", "unknown pad button ''"},
        {"0 pad z\n", "unknown pad button 'z'"},
        {"0 pad a b\n", "unexpected 'b'"},
        {"0 stick 1\n", "the stick's x and y"},
        {"0 stick 1.5 0\n", "each from -1 to 1"},
        {"0 stick 0 nan\n", "each from -1 to 1"},
    };
    // Negative, NaN and infinite numbers are refused. 1e308 plus 1e308 overflows to infinity, so
    // it is reported as out of range rather than accepted. A NaN stick value fails the range
    // check.
    for (const auto& c : cases)
    {
        Script script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        // A failed parse leaves no actions behind, even when earlier lines were valid, as in the
        // time-goes-backwards case.
        EXPECT_TRUE(script.GetActions().empty());
    }
}

TEST(Script, HandsOutDueActionsOnceInOrder)
{
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 move 1 1\n0.1 move 2 2\n0.1 move 3 3\n0.5 quit\n", error));
    std::vector<ScriptAction> due;
    // TakeDue appends to the vector without clearing it, so due holds everything taken so far. An
    // action at exactly the current time counts as due.
    script.TakeDue(0.0, due);
    ASSERT_EQ(due.size(), 1u);
    script.TakeDue(0.05, due);
    EXPECT_EQ(due.size(), 1u);
    // Both actions at 0.1 come out together, in file order.
    script.TakeDue(0.2, due);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_FLOAT_EQ(due[2].x, 3.0f);
    EXPECT_FALSE(script.IsFinished());
    script.TakeDue(10.0, due);
    EXPECT_EQ(due.back().kind, Kind::Quit);
    // IsFinished turns true once the last action has been taken, and later calls add nothing.
    EXPECT_TRUE(script.IsFinished());
    script.TakeDue(20.0, due);
    EXPECT_EQ(due.size(), 4u);
}
