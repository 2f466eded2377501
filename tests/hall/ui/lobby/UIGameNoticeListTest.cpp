#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/view/ViewManager.h"
#include "engine/base/Clock.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/lobby/notices/UIGameNoticeItem.h"
#include "hall/ui/lobby/notices/UIGameNoticeList.h"
#include "protocol/TexasHoldemConfig.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// The list of game-start notices on a screen of the lobby, with the row template of its own layout.
class UIGameNoticeListTest : public HallRoad {
protected:
    UIGameNoticeListTest() {
        UserData::getInstance()->setUserID(kMember);
        openAsRoot("LobbyScreen");
        // The host: a page of the lobby's ground under its title bar.
        if (Node* page = loadLayout("res/EmptyPage.csb"))
            views().GetCurrentView()->addChild(page);
        Node* layout = loadLayout(UIGameNoticeList::kRowLayout);
        templ = layout ? dynamic_cast<Layout*>(layout->descendantByName("ly_notice")) : nullptr;
        EXPECT_NE(templ, nullptr);
        if (!templ)
            return;
        templ->setVisible(false);
        views().GetCurrentView()->addChild(layout);
        list = UIGameNoticeList::create(750, 1334 - 128, templ);
        views().GetCurrentView()->addChild(list);
        step();
    }

    // A stored notice of a table made `minutesAgo` minutes ago that plays for `minutes`.
    static RefPtr<GameMsgData> table(const std::string& name, int code, int minutesAgo, int minutes) {
        auto* config = new TexasHoldemConfig();
        config->setGameName(name);
        config->setGameCode(code);
        config->setCreaterID(9001);
        config->setCreaterName("Ace Hunter");
        config->setSmallBlind(25);
        config->setBigBlind(50);
        config->setGameTime(minutes);
        config->setCreateTime(DateTime::Now().AddMinutes(-minutesAgo));
        auto game = makeRef<GameMsgData>(config);
        MsgDataManager::getInstance()->saveGameMsgData(game.get());
        return game;
    }
    void announce(GameMsgData* game) { engine::post(notification::kGameStartDataUpdate, game); }
    std::string rowText(int index, const char* name) const {
        auto* label = dynamic_cast<Text*>(list->listView()->item(index)->childByName(name));
        return label ? label->string() : "(none)";
    }

    Layout* templ = nullptr;
    UIGameNoticeList* list = nullptr;
};

// Each announced notice comes at the top and counts down; at its close time it goes, with its stored notice.
TEST_F(UIGameNoticeListTest, ANoticeComesAtTheTopCountsDownAndGoesWithItsStoredNoticeWhenItsTableCloses) {
    ASSERT_NE(list, nullptr);
    announce(nullptr);
    step();
    EXPECT_EQ(list->listView()->itemCount(), 0) << "nothing announced, nothing added";

    const RefPtr<GameMsgData> early = table("Early Birds", 100001, 1, 30);
    const RefPtr<GameMsgData> late = table("Night Owls", 100002, 0, 90);
    announce(early.get());
    announce(late.get());
    advance(1);
    ASSERT_EQ(list->listView()->itemCount(), 2);
    EXPECT_EQ(rowText(0, "txt_name"), "Night Owls");
    EXPECT_EQ(rowText(1, "txt_name"), "Early Birds");
    EXPECT_EQ(rowText(1, "txt_blinds"), "25/50");
    EXPECT_EQ(rowText(1, "txt_timeLimit"), formatText(text("MinuteTimeToEnd"), 29));
    saveScreen("GameNoticeList_en");

    Clock::advance(29 * 60 - 30);
    advance(1);
    EXPECT_EQ(rowText(1, "txt_timeLimit"), formatText(text("SecondTimeToEnd"), 28));
    Clock::advance(30);
    advance(1);
    ASSERT_EQ(list->listView()->itemCount(), 1);
    EXPECT_EQ(rowText(0, "txt_name"), "Night Owls");
    EXPECT_FALSE(MsgDataManager::getInstance()->isContainGameMsgData(early->getDataKey()));
    EXPECT_TRUE(MsgDataManager::getInstance()->isContainGameMsgData(late->getDataKey()));

    // Off the screen the check waits; back on it, the ended table goes at the next check.
    views().GotoView("CoveringScreen", ViewManager::Default, 0);
    step(2);
    Clock::advance(61 * 60);
    advance(2);
    EXPECT_EQ(list->listView()->itemCount(), 1);
    views().Back(ViewManager::Default, 0);
    advance(2);
    EXPECT_EQ(list->listView()->itemCount(), 0);
    EXPECT_FALSE(MsgDataManager::getInstance()->isContainGameMsgData(late->getDataKey()));
}

// A table without a length of play closes a day after it was announced; a press shows on the row and opens nothing.
// In Chinese, for a change.
TEST_F(UIGameNoticeListTest, ANoticeWithoutALengthOfPlayLastsADayAndAPressOnlyShows) {
    ASSERT_NE(list, nullptr);
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    const RefPtr<GameMsgData> open = table("Open End", 100003, 0, 0);
    announce(open.get());
    advance(1);
    ASSERT_EQ(list->listView()->itemCount(), 1);
    EXPECT_EQ(rowText(0, "txt_timeLimit"), formatText(text("MinuteTimeToEnd"), 1440));
    saveScreen("GameNoticeList_zh");
    Node* highlight = list->listView()->item(0)->childByName("img_bg");
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->opacity(), UIGameNoticeItem::kRestOpacity);
    tapAt(list->listView()->item(0)->worldBox().centre());
    step(2);
    EXPECT_EQ(highlight->opacity(), UIGameNoticeItem::kRestOpacity);
    EXPECT_EQ(stack(), std::vector<std::string>{"LobbyScreen"});

    Clock::advance(24 * 60 * 60 - 60);
    advance(1);
    EXPECT_EQ(list->listView()->itemCount(), 1);
    Clock::advance(60);
    advance(1);
    EXPECT_EQ(list->listView()->itemCount(), 0);
}

}  // namespace
}  // namespace zavolo
