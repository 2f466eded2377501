/*
 * Checks that a simulated tap lands on the widget a finger would reach: the topmost visible one at
 * that point. Stage puts two overlapping buttons on the running scene and counts their clicks, and
 * each test steps a frame before it taps by name or by point.
 */
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using Fingers = EngineTest;

// Two buttons, one half under the other, on the running scene.
struct Stage {
    Scene* scene = make<Scene>();
    Button* lower = make<Button>();
    Button* upper = make<Button>();
    int lowerClicks = 0;
    int upperClicks = 0;

    Stage() {
        for (Button* button : {lower, upper}) {
            button->setContentSize({200, 100});
            button->setTouchEnabled(true);
            scene->addChild(button);
        }
        lower->setName("btn_lower");
        lower->setPosition({375, 600});
        upper->setName("btn_upper");
        upper->setPosition({375, 680});
        lower->onClick([this] { ++lowerClicks; });
        upper->onClick([this] { ++upperClicks; });
        director().runWithScene(scene);
    }
};

TEST_F(Fingers, TapTheWidgetOnTopWhereItShows) {
    Stage stage;
    step();

    tap("btn_upper");
    // Buttons are placed by their centres, so the lower one spans y 550 to 650 and the upper one
    // 630 to 730. A tap at 560 reaches the lower one alone, while 640 lies in both.
    tapAt({375, 560});
    tapAt({375, 640});  // Where the upper button covers the lower one.

    EXPECT_EQ(stage.upperClicks, 2);
    EXPECT_EQ(stage.lowerClicks, 1);
}

TEST_F(Fingers, MissAWidgetThatIsHiddenOrOffTheScreen) {
    Stage stage;
    step();
    stage.upper->setVisible(false);
    stage.lower->setPosition({375, -200});

    tap("btn_upper");
    tap("btn_lower");

    EXPECT_EQ(stage.upperClicks + stage.lowerClicks, 0);
}

TEST_F(Fingers, ATapOnANodeThatIsNotThereFailsTheTest) {
    Stage stage;
    step();

    tap("btn_absent");

    EXPECT_TRUE(logged("missing widget \"btn_absent\""));
    clearLog();
}

}  // namespace
}  // namespace zavolo
