#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/ZavoloConfig.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/RedSign.h"
#include "core/view/TopBar.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/clubDataBase.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "hall/data/clubs/clubMessageInfo.h"
#include "hall/data/clubs/clubSettingInfo.h"
#include "hall/ui/club/ClubMemberItem.h"
#include "hall/ui/club/ClubMemberLayer.h"
#include "hall/ui/club/ClubMessageItem.h"
#include "hall/ui/club/ClubMessageLayer.h"
#include "hall/ui/club/ClubSettingView.h"
#include "hall/ui/club/MyClubView.h"
#include "net/pictures/IconCenter.h"
#include "net/pictures/ImageUpload.h"
#include "net/web/WebApiConfig.h"
#include "platform/GamePlugin.h"
#include "platform/VxPhoto.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/journeys/StandInJourney.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr const char* kAdaNumber = "13800000001";
constexpr const char* kBrunoNumber = "13800000002";
constexpr int kAda = 10001;
constexpr int kEmil = 10005;

// The founder of "River Rats" (Ada, with Bruno and Chen as members and Emil asking to join) and its members, signed
// in on a client that talks to the stand-in program, tapping and swiping the settings, members and requests screens.
// The club's own screen and the profiles are plain views of their names.
class ClubAdmin : public StandInJourney {
protected:
    ClubAdmin() : StandInJourney({"MainView", "ClubInfoLayer", "UserInfoLayer", "ChatRoomView"}) {
        observer.observe(notification::kClubGetMemberUpdate, [this](const Payload& payload) {
            if (const auto* reply = payload.object<clubDataBase>())
                lastMembers = readRecords<wire::CMD_SC_GetClubMemberInfoBack>(reply->bytes());
        });
    }
    // Signs in and waits for the user's clubs.
    void signIn(const char* number) {
        ASSERT_NO_FATAL_FAILURE(StandInJourney::signIn(number));
        ClubDataManager::getInstance()->sendClubList();
        ASSERT_TRUE(waitUntil([] { return ClubDataManager::getInstance()->isClubListLoaded(); }));
    }
    static ClubData* clubNamed(const std::string& name) {
        for (const auto& [region, clubs] : ClubDataManager::getInstance()->getClubDataList()) {
            for (const auto& club : clubs) {
                if (club->getClubName() == name)
                    return club.get();
            }
        }
        return nullptr;
    }
    int riverRats() const {
        const ClubData* club = clubNamed("River Rats");
        return club ? club->getClubID() : 0;
    }
    void crowd(int clubID, int members, int applicants) {
        ASSERT_NE(
            standIn.hook(fmt::format("/standin/crowd?cid={}&members={}&applicants={}", clubID, members, applicants)),
            "");
    }
    // The club's members from `offset`, as the club's screen receives them.
    std::vector<wire::CMD_SC_GetClubMemberInfoBack> membersFrom(int clubID, int offset) {
        lastMembers.reset();
        SendHallMsg::sendGetClubMember(clubID, offset, 10);
        EXPECT_TRUE(waitUntil([this] { return lastMembers.has_value(); }));
        return lastMembers.value_or(std::vector<wire::CMD_SC_GetClubMemberInfoBack>{});
    }
    // Opens the members list as the club's screen does, with the first page.
    void openMembers(int clubID, int createrID, int count,
                     const std::vector<wire::CMD_SC_GetClubMemberInfoBack>& joined = {}) {
        auto members = membersFrom(clubID, 0);
        members.insert(members.end(), joined.begin(), joined.end());
        auto* club = clubMemberInfo::create();
        club->m_clubID = clubID;
        club->m_clubName = "River Rats";
        club->m_createrID = createrID;
        club->m_memberCount = count;
        club->m_memberLimit = 50;
        club->m_memberList = std::move(members);
        views().GotoView("ClubMemberLayer", club, ViewManager::Default, 0);
        ASSERT_TRUE(waitForView("ClubMemberLayer"));
    }
    static ClubMemberLayer* membersScreen() { return dynamic_cast<ClubMemberLayer*>(views().GetCurrentView()); }
    static ClubMessageLayer* requestsScreen() { return dynamic_cast<ClubMessageLayer*>(views().GetCurrentView()); }
    std::vector<std::string> names(ListView* list) const {
        std::vector<std::string> shown;
        for (int at = 0; list && at < list->itemCount(); ++at)
            shown.push_back(dynamic_cast<Text*>(list->item(at)->descendantByName("tfName"))->string());
        return shown;
    }
    // The count on the red badge of the club row's mail button.
    int badge() const {
        for (const auto& node : find("imgMail")->children()) {
            if (const auto* sign = dynamic_cast<const RedSign*>(node.get()))
                return sign->msgCount();
        }
        return -1;
    }
    static std::string title() {
        return dynamic_cast<Text*>(views().GetCurrentView()->descendantByName("tfTtile"))->string();
    }
    // A finger that slides a row from its right part to the left and lifts.
    void swipeLeft(Node& row) {
        step(2);
        const Rect box = row.worldBox();
        const float y = box.origin.y + box.size.height / 2;
        drag({650, y}, {250, y});
        advance(0.5F);
    }
    void tapRowPart(Node& row, std::string_view part) {
        step(2);
        tapAt(row.descendantByName(part)->worldBox().centre());
    }
    // A picture that the device's picker would have saved: a copy of a packaged one.
    std::string picture(const std::string& name) {
        const std::string path = scratchPath(name);
        std::filesystem::create_directories(scratchPath(""));
        std::filesystem::copy_file(engine::files().resolve("res/ui/setting/ico_camera.png"), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    void saveInChinese(const std::string& name, const std::function<void()>& reopen) {
        Languages::getInstance()->setLocalLanguage(Languages::kChinese);
        reopen();
        saveScreen(name);
        Languages::getInstance()->setLocalLanguage(Languages::kEnglish);
    }

    Owner observer;
    std::optional<std::vector<wire::CMD_SC_GetClubMemberInfoBack>> lastMembers;
};

TEST_F(ClubAdmin, TheFounderPagesThroughTwentyFiveMembersAndRemovesOneBySwiping) {
    signIn(kAdaNumber);
    const int club = riverRats();
    ASSERT_NE(club, 0);
    crowd(club, 22, 0);
    // The club's screen had the first page, and the member who joined last.
    openMembers(club, kAda, 25, membersFrom(club, 24));
    auto* list = membersScreen()->memberList();
    ASSERT_EQ(list->itemCount(), 11);
    EXPECT_EQ(title(), text("MemberManagement") + "(25/50)");
    saveScreen("club_members_en");

    // Each drag to the end asks for the next page, until all 25 are listed, each once.
    for (int drags = 0; drags < 20 && list->itemCount() < 25; ++drags) {
        drag({375, 300}, {375, 1100});
        ASSERT_TRUE(waitUntil([] { return !membersScreen()->paging().isWaiting(); }));
    }
    const auto shown = names(list);
    ASSERT_EQ(shown.size(), 25U);
    EXPECT_EQ(std::set(shown.begin(), shown.end()).size(), 25U) << "nobody twice";
    EXPECT_FALSE(membersScreen()->paging().hasMore());
    EXPECT_EQ(shown.front(), "Ada");
    EXPECT_EQ(shown[10], "Player 22");
    EXPECT_EQ(shown.back(), "Player 21");

    // Ada's own row is the creator's: marked, and it does not slide.
    ClubMemberItem* own = membersScreen()->rowOf(kAda);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->role(), ClubMemberItem::ViewerCreator);
    EXPECT_TRUE(own->descendantByName("imgAdminIcon")->isVisible());
    EXPECT_FALSE(own->descendantByName("btnDelete")->isVisible());

    // A swipe opens another member's row; its delete button removes that member once the server confirms.
    list->jumpToItem(0);
    step(2);
    ClubMemberItem* bruno = membersScreen()->rowOf(10002);
    ASSERT_NE(bruno, nullptr);
    swipeLeft(*bruno);
    EXPECT_TRUE(bruno->swipe().isOpen());
    saveScreen("club_members_swiped_en");
    tapRowPart(*bruno, "btnDelete");
    ASSERT_TRUE(waitUntil([] { return membersScreen()->rowOf(10002) == nullptr; }));
    EXPECT_EQ(list->itemCount(), 24);
    EXPECT_EQ(title(), text("MemberManagement") + "(24/50)");
    const auto left = membersFrom(club, 0);
    EXPECT_TRUE(std::ranges::none_of(left, [](const auto& member) { return member.userID == 10002; }));

    // A tap on another member's row opens the profile; a tap on an open row only closes it.
    ClubMemberItem* chen = membersScreen()->rowOf(10003);
    swipeLeft(*chen);
    ASSERT_TRUE(chen->swipe().isOpen());
    tapRowPart(*chen, "tfName");
    advance(0.6F);
    EXPECT_FALSE(chen->swipe().isOpen());
    EXPECT_TRUE(views().IsCurrentView("ClubMemberLayer"));
    tapRowPart(*chen, "tfName");
    ASSERT_TRUE(waitForView("UserInfoLayer"));
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("ClubMemberLayer"));
    EXPECT_EQ(membersScreen()->memberList()->itemCount(), 24) << "coming back keeps the list";

    saveInChinese("club_members_zh", [&] {
        views().Back(ViewManager::Default, 0);
        ASSERT_TRUE(waitForView("MainView"));
        openMembers(club, kAda, 24);
    });
}

TEST_F(ClubAdmin, AMemberWhoIsNotTheCreatorIsOfferedNoRemoval) {
    signIn(kBrunoNumber);
    const int club = riverRats();
    ASSERT_NE(club, 0);
    openMembers(club, kAda, 3);
    ASSERT_EQ(names(membersScreen()->memberList()), (std::vector<std::string>{"Ada", "Bruno", "Chen Wei"}));
    ClubMemberItem* chen = membersScreen()->rowOf(10003);
    swipeLeft(*chen);
    EXPECT_EQ(chen->swipe().offset(), 0) << "nothing slides";
    EXPECT_FALSE(chen->descendantByName("btnDelete")->isVisible());
    EXPECT_EQ(membersScreen()->rowOf(kAda)->role(), ClubMemberItem::Creator);
    EXPECT_TRUE(membersScreen()->rowOf(kAda)->descendantByName("imgAdminIcon")->isVisible());
    // Bruno's own row opens nothing.
    tapRowPart(*membersScreen()->rowOf(10002), "tfName");
    advance(0.5F);
    EXPECT_TRUE(views().IsCurrentView("ClubMemberLayer"));
}

TEST_F(ClubAdmin, TheFounderAnswersAndDeletesRequestsWithTheBadgeInStep) {
    signIn(kAdaNumber);
    const int club = riverRats();
    crowd(club, 0, 2);
    views().GotoView("MyClubView", ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MyClubView"));
    EXPECT_EQ(badge(), 1) << "Emil's, as the club list had it";
    tap("btnMail");
    ASSERT_TRUE(waitForView("ClubMessageLayer"));
    auto* list = requestsScreen()->requestList();
    ASSERT_TRUE(waitUntil([&] { return list->itemCount() == 3; }));
    EXPECT_EQ(names(list), (std::vector<std::string>{"Player 2", "Player 1", "Emil"})) << "newest first";
    EXPECT_EQ(clubNamed("River Rats")->getIsNewAlerts(), 3);
    saveScreen("club_requests_en");

    // Approving Emil makes him a member; declining shows at once. Each takes one from the count, once.
    tapRowPart(*requestsScreen()->rowOf(kEmil), "btnAccept");
    ASSERT_TRUE(waitUntil([&] { return requestsScreen()->rowOf(kEmil)->getState() == 1; }));
    EXPECT_EQ(dynamic_cast<Text*>(requestsScreen()->rowOf(kEmil)->descendantByName("tfControl"))->string(),
              text("AlreadyAccept"));
    EXPECT_EQ(clubNamed("River Rats")->getIsNewAlerts(), 2);
    ClubMessageItem* first = dynamic_cast<ClubMessageItem*>(list->item(1));
    const int declined = first->getFriendId();
    tapRowPart(*first, "btnRefuse");
    step(2);
    EXPECT_EQ(first->getState(), 2);
    EXPECT_FALSE(first->descendantByName("btnAccept")->isVisible());
    EXPECT_EQ(clubNamed("River Rats")->getIsNewAlerts(), 1);
    EXPECT_EQ(membersFrom(club, 0).size(), 4U) << "Emil joined";
    saveScreen("club_requests_answered_en");

    // Deleting the declined request leaves the count; deleting a waiting one lowers it, never below 0.
    swipeLeft(*first);
    ASSERT_TRUE(first->swipe().isOpen());
    tapRowPart(*first, "btnDel");
    ASSERT_TRUE(waitUntil([&] { return requestsScreen()->rowOf(declined) == nullptr; }));
    EXPECT_EQ(clubNamed("River Rats")->getIsNewAlerts(), 1);
    ClubMessageItem* waiting = dynamic_cast<ClubMessageItem*>(list->item(0));
    ASSERT_TRUE(waiting->isPending());
    swipeLeft(*waiting);
    tapRowPart(*waiting, "btnDel");
    ASSERT_TRUE(waitUntil([&] { return list->itemCount() == 1; }));
    EXPECT_EQ(clubNamed("River Rats")->getIsNewAlerts(), 0);

    // A list that comes again takes the place of the one shown.
    SendHallMsg::sendClubMessageReq(club);
    step(10);
    ASSERT_TRUE(waitUntil([&] { return list->itemCount() == 1; }));
    EXPECT_EQ(names(list), std::vector<std::string>{"Emil"});
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MyClubView"));
    EXPECT_EQ(clubNamed("River Rats")->getIsNewAlerts(), 0);
    EXPECT_EQ(badge(), 0);

    saveInChinese("club_requests_zh", [&] {
        crowd(club, 0, 1);
        tap("btnMail");
        ASSERT_TRUE(waitForView("ClubMessageLayer"));
        ASSERT_TRUE(waitUntil([] { return requestsScreen()->requestList()->itemCount() == 2; }));
    });
}

TEST_F(ClubAdmin, AFullClubRefusesAnApprovalBeforeAskingTheServer) {
    signIn(kAdaNumber);
    auto* requests = clubMessageInfo::create();
    requests->m_clubID = riverRats();
    requests->m_hasRoom = false;
    views().GotoView("ClubMessageLayer", requests, ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("ClubMessageLayer"));
    ASSERT_TRUE(waitUntil([] { return requestsScreen()->requestList()->itemCount() == 1; }));
    tapRowPart(*requestsScreen()->rowOf(kEmil), "btnAccept");
    step(2);
    EXPECT_TRUE(MessageBox::IsShow());
    EXPECT_TRUE(requestsScreen()->rowOf(kEmil)->isPending());
}

class ClubSettings : public ClubAdmin {
protected:
    static constexpr const char* kLongName = "The Riverside Late Night Poker Society";  // 38 bytes

    void openSettings(int clubID, const std::string& name, const std::string& introduction) {
        auto* club = clubSettingInfo::create();
        club->m_clubID = clubID;
        club->m_clubName = name;
        club->m_introduce = introduction;
        views().GotoView("ClubSettingView", club, ViewManager::Default, 0);
        ASSERT_TRUE(waitForView("ClubSettingView"));
    }
    static ClubSettingView* settingsScreen() { return dynamic_cast<ClubSettingView*>(views().GetCurrentView()); }
    // A picture picked for the open photo pop-up, and its upload finished.
    void pick(const std::string& name) {
        ASSERT_NE(find("photoPanel"), nullptr);
        const std::string path = picture(name);
        VxPhoto::getInstance()->didPhotoEditFinish(true, path.c_str());
        ASSERT_TRUE(waitUntil([] { return ImageUpload::getInstance()->pendingCount() == 0; }));
        step(2);
    }
};

TEST_F(ClubSettings, SavingTheIntroductionKeepsALongNameThatWasNotEdited) {
    ASSERT_NE(standIn.hook(fmt::format("/standin/club?mid={}&name={}", kAda,
                                       "The%20Riverside%20Late%20Night%20Poker%20Society")),
              "");
    signIn(kAdaNumber);
    ClubData* club = clubNamed(kLongName);
    ASSERT_NE(club, nullptr);
    openSettings(club->getClubID(), kLongName, "");
    fill("editIntroduce", std::string(301, 'i'));
    tap(TopBar::kActionWordName);
    ASSERT_TRUE(waitForView("MainView"));
    EXPECT_EQ(club->getClubName(), kLongName) << "sent as it came";
    EXPECT_EQ(club->getIntroduce(), std::string(300, 'i'));

    // An edited name is cut to 30 bytes.
    openSettings(club->getClubID(), kLongName, club->getIntroduce());
    fill("editName", "棋牌高手来了不服来战吧");  // 11 characters of three bytes
    tap(TopBar::kActionWordName);
    ASSERT_TRUE(waitForView("MainView"));
    EXPECT_EQ(club->getClubName(), "棋牌高手来了不服来战");
}

TEST_F(ClubSettings, TheFounderRenamesTheClubAndOnlyItsOwnConfirmationClosesTheScreen) {
    ASSERT_NE(standIn.hook(fmt::format("/standin/club?mid={}&name=Night%20Owls", kAda)), "");
    signIn(kAdaNumber);
    const int river = riverRats();
    ClubData* owls = clubNamed("Night Owls");
    ASSERT_NE(owls, nullptr);
    openSettings(river, "River Rats", "Friendly games every evening.");
    EXPECT_EQ(dynamic_cast<TextField*>(find("editName"))->string(), "River Rats");
    saveScreen("club_settings_en");

    // The introduction rises above the keyboard and comes back down.
    tap("editIntroduce");
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(true, 700);
    advance(0.5F);
    Node* introduction = find("img_signature_bg");
    EXPECT_NEAR(introduction->parent()->toWorld(introduction->position()).y, 700, 1);
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(false, 0);
    advance(0.5F);
    EXPECT_FLOAT_EQ(find("ScrollSetting")->position().y, 0);

    // An empty name is refused before anything is sent.
    fill("editName", "");
    tap(TopBar::kActionWordName);
    step(2);
    EXPECT_TRUE(MessageBox::IsShow());
    tap("btn_center");
    step(2);

    // The server's word on another club leaves this one open, with what was typed.
    fill("editName", "River Kings");
    SendHallMsg::sendClubSetting(owls->getClubID(), "Night Owls Club", "");
    ASSERT_TRUE(waitUntil([&] { return owls->getClubName() == "Night Owls Club"; }));
    step(3);
    EXPECT_TRUE(views().IsCurrentView("ClubSettingView"));
    EXPECT_EQ(dynamic_cast<TextField*>(find("editName"))->string(), "River Kings");

    tap(TopBar::kActionWordName);
    ASSERT_TRUE(waitForView("MainView"));
    EXPECT_EQ(clubNamed("River Kings")->getClubID(), river);

    saveInChinese("club_settings_zh", [&] { openSettings(river, "River Kings", "Friendly games every evening."); });
}

TEST_F(ClubSettings, TheFounderChangesTheClubsPictureAndAddsAndDeletesWallPictures) {
    ASSERT_NE(standIn.hook(fmt::format("/standin/club?mid={}&name=Night%20Owls", kAda)), "");
    signIn(kAdaNumber);
    const int river = riverRats();
    // A club without pictures shows the hint, and the add button alone in the middle.
    openSettings(clubNamed("Night Owls")->getClubID(), "Night Owls", "");
    step(5);
    EXPECT_TRUE(find("tfPrompt")->isVisible());
    EXPECT_FLOAT_EQ(settingsScreen()->addPhotoButton()->position().x, 375);
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MainView"));

    // River Rats has one picture on its wall.
    openSettings(river, "River Rats", "");
    ASSERT_TRUE(waitUntil([] { return settingsScreen()->wall().size() == 1; }));
    EXPECT_FALSE(find("tfPrompt")->isVisible());
    const int first = settingsScreen()->wall()[0].id;

    // The head picture goes up to the club's picture service.
    tapAt(settingsScreen()->descendantByName("img_head_ico")->worldBox().centre());
    advance(0.5F);
    pick("head.png");
    EXPECT_TRUE(std::filesystem::exists(IconCenter::getInstance()->getLocalIconPath(river, IconTypeClub)));
    tap("btnCancle");
    advance(0.5F);

    // A new wall picture takes the next cell and the add button moves on.
    tapAt(settingsScreen()->addPhotoButton()->worldBox().centre());
    advance(0.5F);
    pick("wall.png");
    ASSERT_TRUE(waitUntil([] { return settingsScreen()->wall().size() == 2; }));
    tap("btnCancle");
    advance(0.5F);
    const auto& wall = settingsScreen()->wall();
    const int added = wall[1].id;
    EXPECT_FLOAT_EQ(wall[1].button->position().x, 750.0F / 8 + 750.0F / 4);
    EXPECT_FLOAT_EQ(settingsScreen()->addPhotoButton()->position().x, 750.0F / 8 + 2 * 750.0F / 4);
    saveScreen("club_settings_wall_en");

    // Deleting the first picture moves the new one into its cell.
    tapAt(wall[0].button->worldBox().centre());
    advance(0.5F);
    tap("btnDelete");
    ASSERT_TRUE(waitUntil([] { return settingsScreen()->wall().size() == 1; }));
    advance(0.5F);
    EXPECT_EQ(settingsScreen()->wall()[0].id, added);
    EXPECT_FLOAT_EQ(settingsScreen()->wall()[0].button->position().x, 750.0F / 8);

    // The server keeps the wall as it was left.
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MainView"));
    openSettings(river, "River Rats", "");
    ASSERT_TRUE(waitUntil([] { return settingsScreen()->wall().size() == 1; }));
    step(5);
    EXPECT_EQ(settingsScreen()->wall()[0].id, added);
    EXPECT_NE(added, first);
}

}  // namespace
}  // namespace zavolo
