/*
 * Message boxes are opened through one static call and answered by tapping their buttons by name,
 * and the tests compare the results that reach the caller. One box at a time may stand on a view,
 * each view keeps its own, and a refused caller is told at once. The fixture turns what is on
 * screen into plain strings, so that a hidden button or text can be compared like a title. It can
 * also swap the message's size in the packaged layout, which the test of the growing panel relies
 * on.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "core/view/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/core/view/ModalFixture.h"

namespace zavolo {
namespace {

using Result = MessageBox::MessageBoxResult;

class MessageBoxTest : public ModalTest {
protected:
    // Holds plain integers, so that a test can add an offset and tell two callers apart.
    std::vector<int> results;
    MessageBox::Callback record() {
        return [this](Result result) { results.push_back(result); };
    }
    // Counts by name among the direct children of the current view, so boxes on covered views are
    // left out.
    int boxesOnView() const {
        return static_cast<int>(std::ranges::count_if(
            current()->children(), [](const RefPtr<Node>& node) { return node->name() == MessageBox::kKey; }));
    }
    std::string buttonTitle(std::string_view name) const {
        // A button that is not shown reads "(hidden)", which keeps it apart from a shown button
        // with an empty title.
        auto* button = dynamic_cast<Button*>(shown(name));
        return button ? button->titleText() : "(hidden)";
    }
    std::string shownText(std::string_view name) const {
        auto* label = dynamic_cast<Text*>(shown(name));
        return label ? label->string() : "(hidden)";
    }
    // The packaged message box with another text box for the message.
    void overlayContentBox(Size box) {
        std::ifstream file(std::string(ZAVOLO_PACKAGE_DIR) + "/res/MessageBox.csb");
        std::stringstream layout;
        layout << file.rdbuf();
        // The first group runs from the name to the opening quote of the size and cannot leave the
        // tag, as it may not cross a ">". The name has to come before the size. A fontSize is
        // passed over, because the match minds the capital letter.
        const std::regex sized(R"((name="txt_content"[^>]*size=")[^"]*")");
        std::smatch found;
        // Needs a name of its own: the match points into this string, and its parts are read
        // further down.
        const std::string original = layout.str();
        ASSERT_TRUE(std::regex_search(original, found, sized));
        // Puts the new numbers between the two quotes; the match took the closing quote with it,
        // so one is added back. The rest of the layout stays as packaged.
        const std::string changed = found.prefix().str() + found[1].str() + std::to_string(box.width) + "," +
                                    std::to_string(box.height) + "\"" + found.suffix().str();
        // Fails when the new size equals the packaged one, so that a case cannot pass on an
        // unchanged layout.
        ASSERT_NE(changed, original);
        overlay("res/MessageBox.csb", changed);
    }
};

TEST_F(MessageBoxTest, TheShortFormShowsTheDefaultCaptionAndOneOkButton) {
    MessageBox::Show("The table is full.");
    step();
    EXPECT_TRUE(MessageBox::IsShow());
    EXPECT_EQ(shownText("txt_title"), text("MessageBoxDefaultCaption"));
    EXPECT_EQ(shownText("txt_content"), "The table is full.");
    EXPECT_EQ(buttonTitle("btn_center"), text("WordOK"));
    EXPECT_EQ(buttonTitle("btn_ok"), "(hidden)");
    EXPECT_EQ(buttonTitle("btn_cancle"), "(hidden)");
    // The upright line parts two buttons, so it goes when there is one; the level line above the
    // buttons stays.
    EXPECT_EQ(shown("img_line_ver"), nullptr);
    EXPECT_NE(shown("img_line_hor"), nullptr);
    saveScreen("message_box_one_button_en");

    tap("btn_center");
    EXPECT_FALSE(MessageBox::IsShow());
    EXPECT_EQ(current()->childByName(MessageBox::kKey), nullptr);
}

TEST_F(MessageBoxTest, ASecondBoxIsRefusedAndItsCallerHearsNoneAtOnce) {
    MessageBox::Show("first", "One", MessageBox::ButtonsOKCancel, record());
    MessageBox::Show("second", "Two", MessageBox::ButtonsOK,
                     [this](Result result) { results.push_back(100 + result); });
    // Checked before the next step, because the refusal is answered inside Show itself. The 100
    // marks the second caller.
    EXPECT_EQ(results, std::vector<int>{100 + MessageBox::ResultNone});
    step();
    EXPECT_EQ(boxesOnView(), 1);
    EXPECT_EQ(shownText("txt_content"), "first");

    tap("btn_ok");
    // The tap answers the first box alone; the refused caller is not called again.
    EXPECT_EQ(results, (std::vector<int>{100, MessageBox::ResultOK}));
}

TEST_F(MessageBoxTest, EachButtonSetAnswersWithItsOwnResults) {
    struct Case {
        int buttons;
        const char* tapped;
        int result;
        std::string left;
        std::string right;
    };
    // The left button gives Cancel or No and the right one OK or Yes. The bare values 2 and 3 are
    // cast to the button type and have to act like the single OK button.
    const std::vector<Case> cases{
        {MessageBox::ButtonsOKCancel, "btn_cancle", MessageBox::ResultCancel, text("Cancel"), text("WordOK")},
        {MessageBox::ButtonsOKCancel, "btn_ok", MessageBox::ResultOK, text("Cancel"), text("WordOK")},
        {MessageBox::ButtonsYesNo, "btn_cancle", MessageBox::ResultNo, text("WordNo"), text("WordYes")},
        {MessageBox::ButtonsYesNo, "btn_ok", MessageBox::ResultYes, text("WordNo"), text("WordYes")},
        {MessageBox::ButtonsOK, "btn_center", MessageBox::ResultOK, "(hidden)", "(hidden)"},
        {2, "btn_center", MessageBox::ResultOK, "(hidden)", "(hidden)"},
        {3, "btn_center", MessageBox::ResultOK, "(hidden)", "(hidden)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << ", tapping " << c.tapped);
        results.clear();
        MessageBox::Show("Leave the table?", "Table", static_cast<MessageBox::MessageBoxButtons>(c.buttons), record());
        step();
        EXPECT_EQ(buttonTitle("btn_cancle"), c.left);
        EXPECT_EQ(buttonTitle("btn_ok"), c.right);
        // The centre button shows exactly when the pair is hidden, so the expected left title
        // decides both this check and the one for the upright line.
        EXPECT_EQ(shown("btn_center") != nullptr, c.left == "(hidden)");
        EXPECT_EQ(shown("img_line_ver") != nullptr, c.left != "(hidden)");
        tap(c.tapped);
        EXPECT_EQ(results, std::vector<int>{c.result});
        EXPECT_FALSE(MessageBox::IsShow());
    }
}

TEST_F(MessageBoxTest, TwoButtonsInEnglishAndChinese) {
    MessageBox::Show("You have been away for a while. Sit back in at the table now?", "Welcome back",
                     MessageBox::ButtonsYesNo, record());
    step();
    saveScreen("message_box_two_buttons_en");
    tap("btn_cancle");

    // The short form is given no callback, so closing this box adds nothing to the results checked
    // at the end.
    MessageBox::Show(
        "This table closes in ten minutes. Your chips and results are kept: any buy-in that has not "
        "been settled goes back to your account, and every hand stays in your game history.");
    step();
    saveScreen("message_box_long_en");
    tap("btn_center");

    // The language is changed between boxes, so the next one is built with the Chinese words.
    useChinese();
    MessageBox::Show("您已离开一段时间。现在回到牌桌上吗？", "欢迎回来", MessageBox::ButtonsOKCancel, record());
    step();
    EXPECT_EQ(buttonTitle("btn_cancle"), "取消");
    saveScreen("message_box_two_buttons_zh");
    tap("btn_ok");

    MessageBox::Show(
        "本局牌桌将在十分钟后关闭。关闭前请确认您的筹码和战绩，牌桌关闭后，未结算的买入将退回到您的账户，"
        "您可以在战绩页面查看每一手牌的记录。");
    step();
    saveScreen("message_box_long_zh");
    tap("btn_center");

    MessageBox::Show("牌桌已满。");
    step();
    EXPECT_EQ(shownText("txt_title"), "提示");
    saveScreen("message_box_one_button_zh");
    // Five boxes were closed, but just the two with a callback left a result.
    EXPECT_EQ(results, (std::vector<int>{MessageBox::ResultNo, MessageBox::ResultOK}));
}

TEST_F(MessageBoxTest, AMessageLongerThanItsBoxGrowsThePanelUpward) {
    const std::string content = "Your buy-in request was sent to the table owner.";
    // Measures the message on one unbroken line, in the font and size that the box is checked to
    // use further down. The cases are built from this, so they hold whatever the font's real
    // measures are.
    RefPtr<Text> probe = Text::create(content, "Inter", 30);
    const Size line = probe->contentSize();
    struct Case {
        const char* what;
        Size box;
        float growth;
    };
    const std::vector<Case> cases{
        {"fits in one line", {line.width * 1.5F, line.height * 2}, 0},
        {"two and a half widths in two lines' height", {line.width / 2.5F, line.height * 2}, std::trunc(line.height)},
        {"exactly one width is already two lines", {line.width, line.height * 1.5F}, std::trunc(line.height / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartEngine();
        // Has to come before Show, which builds the box from the layout in place at that time.
        overlayContentBox(c.box);
        openFirstView();
        MessageBox::Show(content, "Buy-in");
        step();
        ASSERT_TRUE(MessageBox::IsShow());
        Node* root = current()->childByName(MessageBox::kKey)->descendantByName("root");
        auto* panel = dynamic_cast<Layout*>(shown("ly_panel"));
        auto* title = dynamic_cast<Text*>(shown("txt_title"));
        auto* message = dynamic_cast<Text*>(shown("txt_content"));
        ASSERT_TRUE(root && panel && title && message);
        EXPECT_EQ(message->fontName(), "Inter");
        EXPECT_FLOAT_EQ(message->fontSize(), 30);
        // The root keeps its height while the panel grows, so it serves as the measure of the
        // panel before growth.
        EXPECT_FLOAT_EQ(panel->contentSize().height, root->contentSize().height + c.growth);
        EXPECT_FLOAT_EQ(shown("img_background")->contentSize().height, panel->contentSize().height);
        EXPECT_FLOAT_EQ(message->contentSize().height, c.box.height + c.growth);
        EXPECT_FLOAT_EQ(message->contentSize().width, c.box.width);
        // The caption stands at 300 in the packaged layout and moves up by the same amount,
        // keeping its distance from the top edge.
        EXPECT_FLOAT_EQ(title->position().y, 300 + c.growth);
    }
}

TEST_F(MessageBoxTest, WithoutACaptionTheMessageTakesTheCaptionsRoom) {
    MessageBox::Show("A new version is out. Update now?", "", MessageBox::ButtonsYesNo, {});
    step();
    auto* title = dynamic_cast<Text*>(shown("txt_title"));
    auto* message = dynamic_cast<Text*>(shown("txt_content"));
    ASSERT_TRUE(title && message);
    // With an empty caption the message reaches up to the caption's top edge, while its own
    // position stays where it was, so the added room is all above.
    EXPECT_FLOAT_EQ(message->worldBox().maxY(), title->worldBox().maxY());
    EXPECT_FLOAT_EQ(message->position().y, 124) << "still standing on the rule above the buttons";
}

TEST_F(MessageBoxTest, ABoxStaysWithTheViewItWasShownOn) {
    MessageBox::Show("on A", record());
    step();
    // Kept because current() changes when B opens.
    ViewBase* viewA = current();
    openView("B");
    EXPECT_NE(viewA->childByName(MessageBox::kKey), nullptr);
    // IsShow asks about the current view, so the box on A does not count here and does not stop B
    // from having one.
    EXPECT_FALSE(MessageBox::IsShow());

    MessageBox::Show("on B", record());
    step();
    EXPECT_TRUE(MessageBox::IsShow());
    tap("btn_center");
    back();
    EXPECT_TRUE(MessageBox::IsShow());
    // Going back finds A's box still up and unanswered; its OK is the second result, after the one
    // from B.
    EXPECT_EQ(shownText("txt_content"), "on A");
    tap("btn_center");
    EXPECT_EQ(results, (std::vector<int>{MessageBox::ResultOK, MessageBox::ResultOK}));
}

TEST_F(MessageBoxTest, TheDimmedBackdropKeepsTouchesFromTheView) {
    // Shows first that this point does reach the view's button; without it the later count would
    // prove nothing.
    tapAt({375, 100});
    ASSERT_EQ(tapsUnder(), 1) << "the view's own button takes taps while no box is up";
    MessageBox::Show("Wait for the owner to approve.", record());
    step();
    // One point lies on that button, one near a corner and one by the right edge at half height.
    // None may reach the view, and none may close or answer the box.
    for (const Vec2 point : {Vec2{375, 100}, Vec2{20, 1300}, Vec2{740, 667}})
        tapAt(point);
    EXPECT_EQ(tapsUnder(), 1);
    EXPECT_TRUE(MessageBox::IsShow());
    EXPECT_TRUE(results.empty());
}

TEST_F(MessageBoxTest, WithNoViewOpenNothingShowsAndNobodyIsCalled) {
    // The restart leaves no view open. Unlike a box refused because another is up, this one does
    // not even answer with ResultNone.
    restartEngine();
    MessageBox::Show("nowhere", "Nowhere", MessageBox::ButtonsOKCancel, record());
    step();
    EXPECT_FALSE(MessageBox::IsShow());
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace zavolo
