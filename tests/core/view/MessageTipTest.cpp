/*
 * Runs the message tip inside a live view and checks its text, timing, place and touch behaviour.
 * The helpers look the tip up afresh in the current view, so a tip that has gone, or one on a
 * covered view, is not found. The tests queue texts with Show and then move the clock by hand. The
 * expected times rest on one pattern: the first text appears about 0.5 s after Show, stays for a
 * time set by its length in bytes, then gives way to the next text or to the slide-out.
 */
#include "core/view/MessageTip.h"
#include "engine/ui/Text.h"
#include "tests/core/view/ModalFixture.h"

namespace zavolo {
namespace {

// The panel's resting and pushed-up heights. y grows upwards, so the panel can travel 1310 - 1224
// = 86.
constexpr float kRest = 1224;
constexpr float kTop = 1310;

class MessageTipTest : public ModalTest {
protected:
    Node* tip() const { return current()->childByName(MessageTip::kKey); }
    Node* panel() const { return tip() ? tip()->descendantByName("ly_tip") : nullptr; }
    // A missing panel reads as "(no tip)", which keeps it apart from an open panel whose text is
    // not set yet.
    std::string tipText() const {
        auto* text = tip() ? dynamic_cast<Text*>(tip()->descendantByName("txt_tip")) : nullptr;
        return text ? text->string() : "(no tip)";
    }
    // What the panel shows at each moment, stepping the clock from the first Show.
    void expectTimeline(const std::vector<std::pair<float, std::string>>& moments) {
        // The moments are absolute and must ascend, because only the difference is stepped: 0.4
        // followed by 0.6 advances 0.2 s. The count starts at this call, so it has to come right
        // after Show.
        float clock = 0;
        for (const auto& [when, text] : moments) {
            advance(when - clock);
            clock = when;
            EXPECT_EQ(tipText(), text) << "at " << when << " s";
        }
    }
    // Drags within the panel's strip, starting a little below the top of the screen.
    void dragPanel(float fromY, float toY) { drag({375, fromY}, {375, toY}); }
    float iconTurn() const { return tip()->descendantByName("img_icon")->rotation(); }
};

TEST_F(MessageTipTest, TextsQueueAndEachStaysItsTime) {
    MessageTip::Show("A");
    MessageTip::Show("B");
    // The second Show joins the queue of the open panel instead of adding another panel to the
    // view.
    EXPECT_EQ(std::ranges::count_if(current()->children(),
                                    [](const RefPtr<Node>& node) { return node->name() == MessageTip::kKey; }),
              1);
    expectTimeline({{0.4F, ""}, {0.6F, "A"}, {5.9F, "A"}, {6.4F, "A"}, {6.6F, "B"}, {11.9F, "B"}});
    EXPECT_FLOAT_EQ(panel()->position().y, kRest);
    // 11.9 + 0.3 = 12.2 s, when the last text's time is over and the panel is moving up; by 12.6 s
    // it has been removed.
    advance(0.3F);
    EXPECT_GT(panel()->position().y, kRest) << "sliding out";
    advance(0.4F);
    EXPECT_EQ(tip(), nullptr);
}

TEST_F(MessageTipTest, TheTimeCountsBytesWithWholeDivision) {
    struct Case {
        std::string text;
        float seconds;
    };
    // The times fit 5 + bytes / 5 in whole numbers: 4 bytes give 5 s, 12 give 7 s, and 11 Chinese
    // characters of 3 bytes give 33 / 5 = 6, so 11 s. Counting characters would give only 7 s
    // there.
    for (const Case& c : std::vector<Case>{{"Hand", 5}, {"You won 250!", 7}, {"您的好友邀请您加入牌桌", 11}}) {
        SCOPED_TRACE(c.text);
        MessageTip::Show(c.text);
        const float hideStarts = 1 + c.seconds;
        advance(hideStarts - 0.1F);
        EXPECT_EQ(tipText(), c.text);
        advance(0.2F);
        EXPECT_NE(tip(), nullptr) << "sliding out";
        advance(0.5F);
        EXPECT_EQ(tip(), nullptr);
    }
}

TEST_F(MessageTipTest, EmptyTextsAreSkipped) {
    MessageTip::Show("");
    advance(0.6F);
    EXPECT_EQ(tip(), nullptr) << "nothing to show: in and out at once";

    MessageTip::Show("Fold");
    MessageTip::Show("");
    // "Call" still arrives by 6.6 s, the usual time for the second text, so the one between takes
    // no turn.
    MessageTip::Show("Call");
    expectTimeline({{0.6F, "Fold"}, {5.9F, "Fold"}, {6.6F, "Call"}});
}

TEST_F(MessageTipTest, ATextThatComesDuringTheSlideOutWaitsForTheNextPanel) {
    MessageTip::Show("A");
    // A one-byte text starts its slide-out at 1 + 5 = 6 s, so 6.2 s falls in the middle of it.
    advance(6.2F);
    ASSERT_NE(tip(), nullptr);
    MessageTip::Show("late");
    advance(1);
    EXPECT_EQ(tip(), nullptr);
    // The waiting text did not open a panel by itself. This Show does, and the older text goes
    // first.
    MessageTip::Show("C");
    expectTimeline({{0.6F, "late"}, {6.6F, "C"}});
}

TEST_F(MessageTipTest, ThePanelIsPushedUpOrPulledDownAndLetsTouchesThrough) {
    MessageTip::Show("Your friend is online");
    advance(1);
    dragPanel(1270, 1240);
    EXPECT_FLOAT_EQ(panel()->position().y, kRest) << "it never goes below its resting place";
    EXPECT_EQ(iconTurn(), 0);

    // A drag of 100 is more than the 86 of travel, so the panel stops at kTop and the icon ends
    // half a turn round.
    dragPanel(1250, 1350);
    EXPECT_FLOAT_EQ(panel()->position().y, kTop);
    EXPECT_EQ(iconTurn(), 180);
    saveScreen("message_tip_pushed_up_en");

    dragPanel(1200, 1100);
    EXPECT_FLOAT_EQ(panel()->position().y, kTop) << "steps far below the panel move nothing";

    dragPanel(1325, 1225);
    EXPECT_FLOAT_EQ(panel()->position().y, kRest);
    EXPECT_EQ(iconTurn(), 0);

    const int before = tapsUnder();
    tapAt({375, 600});
    EXPECT_EQ(tapsUnder(), before + 1);
    EXPECT_EQ(tipText(), "Your friend is online");
}

TEST_F(MessageTipTest, EachViewKeepsItsOwnPanelAndTheyShareTheQueue) {
    MessageTip::Show("on A");
    advance(1);
    Node* tipOnA = tip();
    openView("B");
    EXPECT_FALSE(MessageTip::IsShow());
    MessageTip::Show("on B");
    EXPECT_NE(tip(), tipOnA);
    // Long enough for B's tip to finish, while the tip on the covered view must not run down.
    advance(20);
    EXPECT_EQ(tip(), nullptr);
    back();
    EXPECT_EQ(tip(), tipOnA) << "it waited while A was covered";
    EXPECT_EQ(tipText(), "on A");
}

TEST_F(MessageTipTest, InEnglishAndChinese) {
    MessageTip::Show("Your buy-in request was approved. Take a seat at the table.");
    advance(1.2F);
    saveScreen("message_tip_en");
    advance(20);
    useChinese();
    MessageTip::Show("您的买入申请已通过，请入座。");
    advance(1.2F);
    saveScreen("message_tip_zh");
}

TEST_F(MessageTipTest, ATextTooLongForThePanelEndsInAnEllipsisOnItsLastWholeLine) {
    const std::string english =
        "The weekend tournament starts at eight tonight: sit down at any table before then "
        "and your buy-in is matched by the club.";
    const std::string chinese =
        "周末锦标赛今晚八点开始：在此之前于任意牌桌入座，俱乐部将为您的买入提供等额奖励，"
        "每位玩家限领一次，详情请查看系统消息。";
    for (const auto& [text, screen] : {std::pair{english, "message_tip_long_en"}, {chinese, "message_tip_long_zh"}}) {
        SCOPED_TRACE(screen);
        if (text == chinese)
            useChinese();
        MessageTip::Show(text);
        advance(1.2F);
        auto* label = dynamic_cast<Text*>(tip()->descendantByName("txt_tip"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->string().ends_with("..."));
        EXPECT_TRUE(text.starts_with(label->string().substr(0, label->string().size() - 3)));
        EXPECT_LE(label->textSize().height, label->contentSize().height);
        EXPECT_EQ(label->lineCount(), 2);
        saveScreen(screen);
        // The longer text has 59 characters of 3 bytes, and 5 + 177 / 5 = 40 s, so 60 s outlasts
        // both.
        advance(60);
        ASSERT_EQ(tip(), nullptr) << "each text stays its whole time";
    }
}

}  // namespace
}  // namespace zavolo
