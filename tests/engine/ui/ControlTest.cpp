/*
 * Checks the controls one by one: which actions send events, in what order, and where the parts of
 * a control end up. Handlers write to the shared list heard, so a single comparison covers both
 * the events and their order. Some tests send touches to a control on the stage, others just set
 * properties and read positions, and those about drawing record it on a RecordingCanvas and read
 * back the vertices. Expected values follow from the sizes set in each test.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/WidgetFixture.h"

namespace zavolo {
namespace {

using namespace engine;

class Controls : public WidgetTest {
protected:
    // Everything a widget tells, in order.
    std::vector<std::string> heard;
    // The returned handler keeps its own copy of the text and a pointer to the fixture, so it can
    // be stored after the argument is gone.
    auto note(std::string what) {
        return [this, what] { heard.push_back(what); };
    }
};

TEST_F(Controls, SettersFireNoEventButTheSwitchAlwaysDoes) {
    auto* button = make<Button>();
    button->setContentSize({200, 88});
    button->onClick(note("button"));
    button->setTitleText("OK");
    button->setEnabled(false);
    button->setEnabled(true);

    auto* box = make<CheckBox>();
    box->onClick(note("box click"));
    box->onSelect([this](bool) { heard.push_back("box select"); });
    box->setSelected(true);
    box->setSelected(false);

    auto* slider = make<Slider>();
    slider->setContentSize({400, 40});
    slider->onPercentChanged([this](int) { heard.push_back("slider"); });
    slider->setPercent(40);
    slider->setMaxPercent(50);

    auto* field = make<TextField>();
    field->onEvent([this](TextFieldEvent) { heard.push_back("field"); });
    field->setString("hello");
    // The limit is shorter than the text already in the field, and even that sends no event.
    field->setMaxLength(3);
    field->setPlaceholder("Name");
    field->setPasswordEnabled(true);
    EXPECT_TRUE(heard.empty());

    auto* toggle = make<Switch>();
    toggle->onValueChanged([this](bool on) { heard.push_back(on ? "on" : "off"); });
    // The switch tells its handler on every call, even when the value stays the same, so setting
    // it on twice gives "on" twice.
    toggle->setOn(true);
    toggle->setOn(true);
    toggle->setOn(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "on", "off"}));
}

TEST_F(Controls, ACheckBoxTogglesThenClicks) {
    auto* box = onStage(make<CheckBox>());
    box->setContentSize({88, 88});
    box->onSelect([&](bool selected) { heard.push_back(selected ? "selected" : "cleared"); });
    // Reads the state inside the click handler, to show that the box has already changed when the
    // click comes.
    box->onClick([&] { heard.push_back(box->isSelected() ? "click while selected" : "click while clear"); });
    tap(*box);
    tap(*box);
    EXPECT_EQ(heard, (std::vector<std::string>{"selected", "click while selected", "cleared", "click while clear"}));
}

TEST_F(Controls, ASwitchFlipsOnATapAndSlidesItsThumb) {
    // The two widths fix the thumb's travel: it rests at 0 when off and at 120 - 56 = 64 when on.
    makePicture("track.bmp", 120, 64);
    makePicture("thumb.bmp", 56, 56);
    auto* toggle = onStage(make<Switch>("track.bmp", "track.bmp", "thumb.bmp"));
    toggle->setPosition(300, 300);
    toggle->onValueChanged([&](bool on) { heard.push_back(on ? "on" : "off"); });
    toggle->onClick(note("click"));
    tap(*toggle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "click"}));

    // The thumb is drawn last, on top of the track, so the first vertex of the last draw is on its
    // edge. Taking off the left side of the switch gives the thumb's offset inside it.
    const auto thumbLeft = [&] {
        RecordingCanvas canvas;
        canvas.drawTree(*toggle);
        return canvas.draws().back().vertices[0].position.x - toggle->worldBox().minX();
    };
    EXPECT_LT(thumbLeft(), 64);  // Still on its way.
    // Twice the slide time is enough for the thumb to come to rest at its end.
    advance(Switch::kSlideSeconds * 2);
    EXPECT_FLOAT_EQ(thumbLeft(), 120 - 56);
}

TEST_F(Controls, ASliderFollowsTheFingerFromDownInWholePercents) {
    auto* slider = onStage(make<Slider>());
    slider->setContentSize({400, 40});
    slider->setPosition(375, 600);
    std::vector<int> percents;
    slider->onPercentChanged([&](int percent) { percents.push_back(percent); });
    // The left end of the slider at half its height. The slider is 400 wide, so every 4 units to
    // the right of this point are one percent.
    const Vec2 left = slider->toWorld({0, 20});

    ASSERT_TRUE(slider->touchBegan(touchAt(left + Vec2{101, 0})));
    EXPECT_EQ(slider->percent(), 25);  // 25.25 is not a percent.
    EXPECT_EQ(percents, std::vector<int>{25});
    // 320 / 400 gives 80 percent. The finger is now at a height of 20 + 30 = 50, outside the 40 of
    // the slider, but a touch that began on it keeps control.
    slider->touchMoved(touchAt(left + Vec2{320, 30}));
    EXPECT_EQ(slider->percent(), 80);
    // Past the right end the value stops at 100, and left of the start it stops at 0.
    slider->touchMoved(touchAt(left + Vec2{900, 0}));
    EXPECT_EQ(slider->percent(), 100);
    slider->touchMoved(touchAt(left + Vec2{-50, 0}));
    slider->touchEnded(touchAt(left + Vec2{-50, 0}));
    EXPECT_EQ(slider->percent(), 0);
    // The touch ended where it had last moved, so lifting the finger adds no second 0.
    EXPECT_EQ(percents, (std::vector<int>{25, 80, 100, 0}));

    slider->setMaxPercent(10);
    slider->setPercent(99);
    EXPECT_EQ(slider->percent(), 10);
    // The point is 220 up from the bottom of a slider 40 high, so the touch isn't taken.
    EXPECT_FALSE(slider->touchBegan(touchAt(left + Vec2{100, 200})));
}

TEST_F(Controls, AButtonClicksOnlyWhenLiftedOnItAndWhileEnabled) {
    auto* button = onStage(make<Button>());
    button->setContentSize({240, 96});
    button->setPosition(375, 400);
    // The zoom is added to the normal scale while the button is held: 1 + 0.1 = 1.1.
    button->setPressedZoom(0.1F);
    int clicks = 0;
    button->onClick([&] { ++clicks; });

    const Vec2 centre = worldCentre(*button);
    ASSERT_TRUE(button->touchBegan(touchAt(centre)));
    EXPECT_FLOAT_EQ(button->scaleX(), 1.1F);
    // The button reaches 48 above its centre, so lifting 300 above it restores the scale but
    // doesn't click.
    button->touchEnded(touchAt(centre + Vec2{0, 300}));
    EXPECT_FLOAT_EQ(button->scaleX(), 1);
    EXPECT_EQ(clicks, 0);
    tap(*button);
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    tap(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AButtonTakesItsPictureSizeAndCentresItsTitle) {
    makePicture("btn.bmp", 300, 100, Color::rgb(230, 120, 50));
    auto* button = make<Button>("btn.bmp");
    button->setTitleText("Deal");
    button->setTitleFontSize(36);
    EXPECT_EQ(button->contentSize(), (Size{300, 100}));
    // The title sits at half the button's size, 300 / 2 and 100 / 2, and moves along when the size
    // changes below.
    EXPECT_EQ(button->titleLabel()->position(), (Vec2{150, 50}));
    button->setContentSize({500, 120});
    EXPECT_EQ(button->titleLabel()->position(), (Vec2{250, 60}));

    // A dynamic_cast, so that a clone that came back as a plainer type would fail the test here.
    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->titleText(), "Deal");
    EXPECT_EQ(copy->contentSize(), (Size{500, 120}));
    EXPECT_EQ(copy->children().size(), 1U);  // Its own title, not a second one.
    EXPECT_NE(copy->titleLabel(), button->titleLabel());
}

TEST_F(Controls, MenuItemsAreTappedInAMenuThatIgnoresItsAnchor) {
    auto* menu = onStage(make<Menu>());
    menu->setPosition(375, 667);
    auto* play = make<LabelItem>("Play", "Inter", 40, [&](MenuItem&) { heard.push_back("play"); });
    auto* quit = make<LabelItem>("Quit", "Inter", 40, [&](MenuItem&) { heard.push_back("quit"); });
    menu->addChild(play);
    menu->addChild(quit);
    menu->alignItemsVertically(20);
    EXPECT_TRUE(menu->ignoresAnchor());
    // The y axis points up, so the item that was added first stands at the top.
    EXPECT_GT(worldCentre(*play).y, worldCentre(*quit).y);
    EXPECT_NEAR(worldCentre(*play).x, 375, 0.5);

    tap(*quit);
    tap(*play);
    // Disabling the menu is enough to stop its items; "play" itself stays enabled, but its second
    // tap isn't heard.
    menu->setEnabled(false);
    tap(*play);
    EXPECT_EQ(heard, (std::vector<std::string>{"quit", "play"}));
}

TEST_F(Controls, ANineSlicedImageKeepsItsCorners) {
    makePicture("panel.bmp", 30, 30);
    auto* image = make<ImageView>("panel.bmp");
    EXPECT_EQ(image->contentSize(), (Size{30, 30}));
    // With the anchor at the bottom left, the image's corner lies at the origin and the vertices
    // can be compared with plain sizes.
    image->setAnchor({0, 0});
    image->setNineSliced(true);
    image->setInsets({.left = 10, .top = 6, .right = 8, .bottom = 4});
    image->setContentSize({200, 100});
    RecordingCanvas canvas;
    canvas.drawTree(*image);
    ASSERT_EQ(canvas.draws().size(), 1U);
    const auto& grid = canvas.draws()[0].vertices;
    ASSERT_EQ(grid.size(), 16U);
    std::vector<float> xs, ys;
    // The 16 vertices form four rows of four, starting at the bottom. The first row gives the x
    // values, and the first vertex of each row gives the y values.
    for (int i = 0; i < 4; ++i) {
        xs.push_back(grid[i].position.x);
        ys.push_back(grid[i * 4].position.y);
    }
    // The insets keep their size and the middle takes up the stretch: 200 - 8 = 192 across and 100
    // - 6 = 94 up, with the bottom inset of 4 first because y starts at the bottom.
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 192, 200}));
    EXPECT_EQ(ys, (std::vector<float>{0, 4, 94, 100}));
    // The left inset is 10 of the picture's 30 pixels, whatever the size of the image on screen.
    EXPECT_FLOAT_EQ(grid[1].uv.x, 10.0F / 30);
}

TEST_F(Controls, ALayoutStacksItsChildren) {
    auto* panel = make<Layout>();
    panel->setContentSize({300, 500});
    panel->setBackgroundColor(Color::rgb(48, 61, 70));
    for (float height : {100.0F, 50.0F}) {
        auto* row = make<Layout>();
        row->setContentSize({200, height});
        panel->addChild(row);
    }
    panel->setSpacing(10);
    panel->setArrangement(Layout::Arrangement::Vertical);
    // Rows are stacked from the top: the first centre is at 500 - 100 / 2 = 450, the second at 500
    // - 100 - 10 - 50 / 2 = 365.
    EXPECT_EQ(panel->children()[0]->position(), (Vec2{150, 450}));
    EXPECT_EQ(panel->children()[1]->position(), (Vec2{150, 365}));
    panel->setArrangement(Layout::Arrangement::Horizontal);
    EXPECT_EQ(panel->children()[0]->position(), (Vec2{100, 250}));
    // Side by side, the second centre is at 200 + 10 + 200 / 2 = 310. The row is wider than the
    // panel's 300, and the layout neither shrinks nor wraps it.
    EXPECT_EQ(panel->children()[1]->position(), (Vec2{310, 250}));
}

TEST_F(Controls, AClonedControlKeepsItsStateButNotTheOriginalsHandlers) {
    auto* box = make<CheckBox>();
    box->setContentSize({88, 88});
    box->setSelected(true);
    box->onSelect([&](bool) { heard.push_back("original box"); });
    auto* toggle = make<Switch>();
    toggle->setContentSize({100, 88});
    toggle->setOn(true);
    toggle->onValueChanged([&](bool) { heard.push_back("original switch"); });
    auto* slider = make<Slider>();
    slider->setContentSize({400, 88});
    slider->setPercent(70);
    slider->onPercentChanged([&](int) { heard.push_back("original slider"); });
    auto* field = make<TextField>();
    field->setContentSize({300, 88});
    field->setString("Lucy");
    field->setMaxLength(6);
    field->onEvent([&](TextFieldEvent) { heard.push_back("original field"); });
    heard.clear();

    auto* boxCopy = onStage(static_cast<CheckBox*>(box->clone()));
    auto* toggleCopy = onStage(static_cast<Switch*>(toggle->clone()));
    auto* sliderCopy = onStage(static_cast<Slider*>(slider->clone()));
    auto* fieldCopy = onStage(static_cast<TextField*>(field->clone()));
    EXPECT_TRUE(boxCopy->isSelected());
    EXPECT_TRUE(toggleCopy->isOn());
    EXPECT_EQ(sliderCopy->percent(), 70);
    EXPECT_EQ(fieldCopy->string(), "Lucy");
    EXPECT_EQ(fieldCopy->maxLength(), 6);

    for (Widget* copy : std::initializer_list<Widget*>{boxCopy, toggleCopy, sliderCopy, fieldCopy})
        tapAt(*copy, copy->toWorld({10, 44}));
    fieldCopy->insertText("12345");
    // "Lucy" leaves room for two more of the six characters, so the insert is cut to "12" rather
    // than refused.
    EXPECT_EQ(fieldCopy->string(), "Lucy12");
    EXPECT_FALSE(boxCopy->isSelected());
    EXPECT_FALSE(toggleCopy->isOn());
    // The tap was at 10 / 400 = 2.5 percent, which rounds up to 3.
    EXPECT_EQ(sliderCopy->percent(), 3);
    // The copies were changed by touch, which would have called the handlers if clone had taken
    // them along.
    EXPECT_TRUE(heard.empty());
    fieldCopy->detach();
}

}  // namespace
}  // namespace zavolo
