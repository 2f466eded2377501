/*
 * Loading boxes and dialogs are opened through static calls and then looked for among the children
 * of the current view, so a view has to be open first. Taps and steps of the clock drive them, and
 * the fixture writes down the callbacks in the order they come. A box that has closed is gone from
 * the view, which is why the tests count boxes after each answer.
 */
#include <stdexcept>

#include "core/view/GuideBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/view/ModalFixture.h"

namespace zavolo {
namespace {

class GuideBoxTest : public ModalTest {
protected:
    std::vector<std::string> heard;
    // The closure keeps its own copy of the word but a plain pointer to the fixture, so it must
    // not be called after the test ends.
    std::function<void()> note(std::string what) {
        return [this, what] { heard.push_back(what); };
    }
    // Null once the box has gone; a test has to look it up while it is still loading.
    auto* loadingBox() const { return dynamic_cast<GuideBox*>(current()->childByName(GuideBox::kLoadingKey)); }
    // Counts by type, so loading boxes and dialogs both count, but a box without a parent does
    // not.
    int boxes() const {
        return static_cast<int>(std::ranges::count_if(current()->children(), [](const RefPtr<Node>& node) {
            return dynamic_cast<const GuideBox*>(node.get()) != nullptr;
        }));
    }
    std::string countdown() const {
        auto* text = dynamic_cast<Text*>(shown("word_timeout"));
        return text ? text->string() : "";
    }
};

TEST_F(GuideBoxTest, TheLoadingBoxCountsTheWholeSecondsAndGoes) {
    // The time is cut to 2 whole seconds, which begin after 3 silent ones: the figure reads 2 at
    // 3.1 s and 1 at 4.1 s, the box still stands at 4.9 s and is gone at 5.1 s. The second call
    // finds a box up and adds none.
    GuideBox::Loading(2.5F);
    GuideBox::Loading();
    EXPECT_EQ(boxes(), 1);
    EXPECT_TRUE(GuideBox::IsLoading());
    advance(2.9F);
    EXPECT_EQ(countdown(), "");
    advance(0.2F);
    EXPECT_EQ(countdown(), "2");
    advance(1);
    EXPECT_EQ(countdown(), "1");
    advance(0.8F);
    EXPECT_TRUE(GuideBox::IsLoading());
    advance(0.2F);
    EXPECT_FALSE(GuideBox::IsLoading());

    GuideBox::Loading();
    advance(1);
    GuideBox::CloseLoading();
    EXPECT_FALSE(GuideBox::IsLoading());
}

TEST_F(GuideBoxTest, TheDialogHasCancelAndOkOnlyWhenCancelMeansSomething) {
    GuideBox::Show("Leave the club?", "Club", note("ok"), note("cancel"));
    step();
    EXPECT_EQ(shown("btn_center"), nullptr);
    ASSERT_NE(shown("btn_cancle"), nullptr);
    EXPECT_EQ(dynamic_cast<Button*>(shown("btn_cancle"))->titleText(), text("Cancel"));
    EXPECT_EQ(dynamic_cast<Button*>(shown("btn_ok"))->titleText(), text("WordOK"));
    EXPECT_NE(shown("img_line_ver"), nullptr);
    saveScreen("guide_box_two_buttons_en");
    tap("btn_cancle");
    EXPECT_EQ(heard, std::vector<std::string>{"cancel"});
    EXPECT_EQ(boxes(), 0);

    // An empty cancel callback is what selects the single centre button; the upright line goes
    // with the pair of buttons.
    GuideBox::Show("Your seat is saved for 3 minutes.", "Seat", note("ok"), {});
    step();
    EXPECT_EQ(shown("btn_cancle"), nullptr);
    EXPECT_EQ(shown("btn_ok"), nullptr);
    EXPECT_EQ(shown("img_line_ver"), nullptr);
    EXPECT_EQ(dynamic_cast<Button*>(shown("btn_center"))->titleText(), text("WordOK"));
    tap("btn_center");
    EXPECT_EQ(heard, (std::vector<std::string>{"cancel", "ok"}));
    EXPECT_EQ(boxes(), 0);
}

TEST_F(GuideBoxTest, DialogsStackAndAnEmptyCaptionReadsTheDefault) {
    GuideBox::Show("First", "", {}, {});
    GuideBox::Show("Second", "", {}, {});
    step();
    EXPECT_EQ(boxes(), 2);
    auto* caption = dynamic_cast<Text*>(shown("txt_title"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->string(), text("MessageBoxDefaultCaption2"));
    // Each tap closes one dialog, so the second tap reaches the one that is left. Their empty
    // callbacks are allowed and simply not called.
    tap("btn_center");
    tap("btn_center");
    EXPECT_EQ(boxes(), 0);

    useChinese();
    GuideBox::Show("确定要离开俱乐部吗？", "", {}, note("cancel"));
    step();
    saveScreen("guide_box_two_buttons_zh");
}

TEST_F(GuideBoxTest, AShadedBarrierLetsTouchesThroughAndAHiddenOneBlocksThem) {
    // Thirty seconds outlast the test, so the box does not time out between the taps.
    GuideBox::Loading(30);
    step();
    tapAt({375, 200});
    EXPECT_EQ(tapsUnder(), 0) << "a new box blocks";
    Node* shade = loadingBox()->childByTag(GuideBox::kBarrierTag);
    ASSERT_NE(shade, nullptr);

    // The flag works on sight and touch together: true shows the shade and lets touches pass to
    // the view, false hides it and blocks them, as the tap count going to 1 and staying there
    // shows.
    loadingBox()->SetBarrier(true);
    EXPECT_TRUE(shade->isVisible());
    tapAt({375, 200});
    EXPECT_EQ(tapsUnder(), 1);

    loadingBox()->SetBarrier(false);
    EXPECT_FALSE(shade->isVisible());
    tapAt({375, 200});
    EXPECT_EQ(tapsUnder(), 1);
}

TEST_F(GuideBoxTest, ThePlaceholdersBuildEmptyBoxesOffTheView) {
    GuideBox::ShwoNotice("notice");
    GuideBox::ShowHelper();
    // The layer handed in is not added: the box comes back with no children and no parent.
    GuideBox* custom = GuideBox::ShowCustom(make<Layer>());
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->parent(), nullptr);
    EXPECT_TRUE(custom->children().empty());
    EXPECT_EQ(boxes(), 0);
    EXPECT_THROW(custom->setPosition(Vec2{1, 2}), std::logic_error);
}

}  // namespace
}  // namespace zavolo
