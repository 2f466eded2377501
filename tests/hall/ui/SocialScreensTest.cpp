#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Languages.h"
#include "core/view/Loading.h"
#include "core/view/ViewData.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "hall/data/clubs/clubMessageInfo.h"
#include "hall/data/clubs/clubSettingInfo.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/data/message/ChatMsgData.h"
#include "hall/ui/club/clubSearchParames.h"
#include "hall/ui/friends/ContactMailLayer.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

struct Screen {
    const char* name;
    std::function<Ref*()> data;
};

Ref* none() {
    return nullptr;
}

// The chat, club, friends, notices and developer screens that their view names open, each with what its openers
// hand it.
std::vector<Screen> socialScreens() {
    return {
        {"ChatRoomView",
         [] {
             auto* room = make<ViewData>();
             room->setInt("RoomType", ChatMsgData::FromClub);
             room->setString("ChatRoomName", "River Rats");
             room->setString("FileKey", ChatMsgData::makeLocalFileKey(880, ChatMsgData::FromClub));
             room->setInt("NoticeDataID", 880);
             room->setInt("InfoID", 880);
             return room;
         }},
        {"ClubInfoLayer",
         [] {
             clubBaseInfo* club = clubBaseInfo::create();
             club->m_clubID = 880;
             club->m_clubType = "SearchClub";
             return club;
         }},
        {"ClubMemberLayer",
         [] {
             clubMemberInfo* members = clubMemberInfo::create();
             members->m_clubID = 880;
             members->m_memberCount = 1;
             members->m_memberLimit = 50;
             return members;
         }},
        {"ClubMessageLayer",
         [] {
             auto* requests = clubMessageInfo::create();
             requests->m_clubID = 880;
             return requests;
         }},
        {"ClubSettingView",
         [] {
             clubSettingInfo* setting = clubSettingInfo::create();
             setting->m_clubID = 880;
             setting->m_clubName = "River Rats";
             return setting;
         }},
        {"MyClubView", none},
        {"CreateClubView", none},
        {"JoinClubView", none},
        {"SearchClubLayer", [] { return clubSearchParames::create("River", SearchByName); }},
        {"FriendsLayer", none},
        {"NewFriendLayer", none},
        {"AddFriendView", none},
        {"SearchFriendLayer", none},
        {"ContactMailLayer", none},
        {"FaceBookFriendLayer", none},
        {"UserInfoLayer", [] { return friendLayerInfo::create(57); }},
        {"SystemMsgListView", none},
        {"TestView", none},
    };
}

class SocialScreens : public HallRoad {
protected:
    SocialScreens() {
        UserData::getInstance()->setUserID(kMember);
        UserData::getInstance()->setUserName("River Queen");
        views().SetViewFactory(new ViewFactory);
    }

    // Opens the screen as the only view, as a fresh run would.
    void open(const Screen& screen) {
        if (stack().empty())
            views().GotoView(screen.name, screen.data(), ViewManager::Default, 0);
        else
            views().GotoView(screen.name, ViewManager::ToRoot, screen.data(), ViewManager::Default, 0);
        settle();
    }
};

// Each name builds its own screen through the program's factory, and every text it shows is in both tables: a
// missing text, layout, widget or picture fails the test.
TEST_F(SocialScreens, EachOpensByItsNameInBothLanguages) {
    for (const int language : {Languages::kEnglish, Languages::kChinese}) {
        Languages::getInstance()->setLocalLanguage(language);
        for (const Screen& screen : socialScreens()) {
            SCOPED_TRACE(screen.name);
            open(screen);
            const ViewBase* shown = views().GetCurrentView();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(views().IsCurrentView(screen.name));
            EXPECT_NE(typeid(*shown), typeid(ViewBase)) << "a bare view stands in for the screen";
            saveScreen(std::string("social_") + screen.name + (language == Languages::kChinese ? "_zh" : "_en"));
        }
    }
}

// A phone book without contacts announces nothing, so the wait for it runs out; only then does the page say that
// there is nobody, and never with the words under the loading indicator's box.
TEST_F(SocialScreens, APhoneWithoutContactsSaysSoOnceTheWaitForItsBookIsOver) {
    open({"ContactMailLayer", none});
    auto* words = dynamic_cast<Text*>(find("tfEmpty"));
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(Loading::IsShow());
    EXPECT_FALSE(words->isVisible()) << "while the book is awaited";
    advance(static_cast<float>(ContactMailLayer::kLoadingSeconds) + 1);
    EXPECT_FALSE(Loading::IsShow());
    EXPECT_TRUE(words->isVisible());
    EXPECT_EQ(words->string(), text("ContactMailListEmpty"));
    saveScreen("phone_contacts_none_en");
}

}  // namespace
}  // namespace zavolo
