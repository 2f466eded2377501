/*
 * Builds the table that the seat tests run on: the layout is loaded, nine chairs, the centre and
 * the action bar are put on it, and only then is the scene run. The bar's callbacks write into the
 * fixture's lists, so a test can compare them after it has acted.
 */
#include "tests/table/TableFixture.h"

#include "core/util/Format.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "protocol/records/GameSitDown.h"

namespace zavolo {

TableFixture::TableFixture() {
    Scene* scene = make<Scene>();
    root = dynamic_cast<Layout*>(loadLayout("res/texasholdem.csb"));
    if (!root) {
        // A constructor cannot use the fatal ASSERT macros, so the failure is recorded and the
        // rest of the set-up is left out.
        ADD_FAILURE() << "the table layout did not load";
        return;
    }
    scene->addChild(root);
    // The view's own panels stay out of the way: these tests are about the seats, the pot and the bar.
    for (const char* panel : {"ly_menu", "ly_gamenotice", "ly_gametooltip", "ly_shareHand"})
        child<Node>(root.get(), panel)->setVisible(false);
    for (int i = 0; i < 9; ++i) {
        Layout* site = child<Layout>(root.get(), formatText("lay_site_%d", i));
        site->setVisible(false);
        sites.emplace_back(site);
        TableChair* chair = TableChair::create(site);
        chair->setChairNumber(i);
        chair->setSiteIndex(i);
        root->addChild(chair);
        seats.emplace_back(chair);
    }
    // The viewer's state and the button chair are static and outlive a test, so they are cleared
    // here and again in the destructor.
    TableChair::resetGlobalData();
    centre = UICenterPort::create(child<Layout>(root.get(), "ly_centerport"));
    root->addChild(centre);
    bar = UIMyOperate::create(child<Layout>(root.get(), "ly_my_opt"));
    root->addChild(bar);
    bar->setCallback([this](GameOperate::GameOptType type, int amount) { actions.emplace_back(type, amount); });
    bar->setAutoStandUpCallback([this] { ++standUps; });
    bar->setShowHideSiteCallback([this](bool show) { ownSeatShown.push_back(show); });
    director().runWithScene(scene);
    step();
}

TableFixture::~TableFixture() {
    TableChair::resetGlobalData();
}

void TableFixture::sitDown(int chair, int playerId, const std::string& name, int stack, bool mine, bool playing) {
    auto* record = new GameSitDown();
    record->setChairNum(chair);
    record->setPlayerID(playerId);
    record->setPlayerName(name);
    record->setTogalScore(stack);
    record->setIsPlaying(playing);
    // The layout is looked up by the seat's current site and not by its chair number, because a
    // test may have moved the chair to another site.
    seat(chair).sitDown(&siteLayout(seat(chair).getSiteIndex()), record, mine);
}

UIMyOperate::MyOperateData TableFixture::turn(int callAmount, int ownStack, int pot) {
    // The viewer has no bet yet, so the level of the betting and the amount to call are the same
    // number.
    return {.smallBlind = 10,
            .pot = pot,
            .betLevel = callAmount,
            .callAmount = callAmount,
            .minRaise = 20,
            .ownBet = 0,
            .ownStack = ownStack,
            .turnSeconds = 20,
            .elapsedSeconds = 0};
}

}  // namespace zavolo
