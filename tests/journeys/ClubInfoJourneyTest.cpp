#include <fmt/format.h>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/MessageBox.h"
#include "core/view/RedSign.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "hall/data/clubs/clubSettingInfo.h"
#include "hall/ui/club/ClubInfoLayer.h"
#include "hall/ui/club/ClubItem.h"
#include "hall/ui/club/ClubMessageItem.h"
#include "hall/ui/club/ClubMessageLayer.h"
#include "hall/ui/club/ClubVerificationLayer.h"
#include "hall/ui/club/MyClubView.h"
#include "hall/ui/club/clubMemberHeadItem.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/journeys/ClubJourney.h"

namespace zavolo {
namespace {

constexpr const char* kChenNumber = "13800000003";
constexpr const char* kDanaNumber = "13800000004";
constexpr int kRiverRats = 800001;
constexpr int kOfficial = 800002;
constexpr int kDana = 10004;
constexpr int kEmil = 10005;

// A club's own screen as its founder, a member and an outsider see it, on the stand-in program.
class ClubInfoJourney : public ClubJourney {
protected:
    // Null while another view is on top, so a test waits for "ClubInfoLayer" before it
    // dereferences this.
    static ClubInfoLayer* screen() { return dynamic_cast<ClubInfoLayer*>(views().GetCurrentView()); }
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    // A missing node and a node that is not a Text both give an empty string. A comparison inside
    // waitUntil can therefore run while views are changing, and simply does not match yet.
    std::string textOf(std::string_view name) const {
        auto* found = dynamic_cast<Text*>(find(name));
        return found ? found->string() : "";
    }
    // Whether the node and all above it are visible.
    bool shown(std::string_view name) const {
        // A name with no node skips the loop and gives false, so EXPECT_FALSE(shown(...)) holds
        // both for a hidden node and for one that was not made.
        const Node* found = find(name);
        for (const Node* at = found; at; at = at->parent()) {
            if (!at->isVisible())
                return false;
        }
        return found != nullptr;
    }
    // A club of the user's own arrives as the full record and one opened from a search as the
    // short one, so either ends the wait. The result must be checked, or the test would read
    // labels before there is a record to fill them.
    [[nodiscard]] bool waitForRecord() {
        return waitUntil([] { return screen() && (screen()->fullRecord() || screen()->shortRecord()); });
    }

    // A club of the user's own, as its chat room's settings button opens it.
    void openOwnClub(const std::string& name) {
        open("MyClubView");
        ASSERT_TRUE(waitUntil([] {
            auto* clubs = dynamic_cast<MyClubView*>(views().GetCurrentView());
            return clubs && !clubs->rows().empty();
        }));
        // The loop has no bound of its own: the ASSERT_LT ends it when no row has the name, and
        // prints that name. The rows are fetched afresh on each pass, so no row pointer is kept
        // between passes.
        for (int at = 0;; ++at) {
            auto* clubs = dynamic_cast<MyClubView*>(views().GetCurrentView());
            ASSERT_LT(at, static_cast<int>(clubs->rows().size())) << name;
            if (dynamic_cast<Text*>(clubs->rows()[at]->descendantByName("tfName"))->string() != name)
                continue;
            // The point is in the row's own coordinates and toWorld turns it into screen ones, so
            // the tap follows the row wherever the list has put it.
            tapAt(clubs->rows()[at]->toWorld({375, 70}));
            break;
        }
        ASSERT_TRUE(waitForView("ChatRoomView"));
        tap("btn_settings");
        ASSERT_TRUE(waitForView("ClubInfoLayer"));
        // Waits for three things, since a record alone does not mean the member strip is filled,
        // and callers go on to read the count, the member list and the heads without another wait.
        ASSERT_TRUE(
            waitUntil([] { return screen()->fullRecord() && screen()->members() && !screen()->heads().empty(); }));
        settle();
    }
    // A club found by name, as one who may ask to join it.
    void openFoundClub(std::string_view name) {
        // The words searched for need to match a single club, as "river" and "moon card" do:
        // btnItem is then tapped by name alone, with nothing to tell one row from another.
        searchFor(name);
        ASSERT_TRUE(waitForResults(1));
        // The list places its rows when it is drawn; a test draws no frame unless it looks at one.
        searchScreen()->resultList()->doLayout();
        tap("btnItem");
        ASSERT_TRUE(waitForView("ClubInfoLayer"));
        ASSERT_TRUE(waitForRecord());
        settle();
    }
    // Names the screen again, as the profile or another club's row would while it lies on the stack.
    static void reopen(int clubID, const std::string& type) {
        // Only the id and the type are filled in. The type picks the view: after "MyClub" the
        // pager test waits for the full record, after "SearchClub" for the short one.
        clubBaseInfo* club = clubBaseInfo::create();
        club->m_clubID = clubID;
        club->m_clubType = type;
        views().GotoView("ClubInfoLayer", club, ViewManager::Default, 0);
    }
    // In order of id: the pictures download side by side and come in any order.
    static std::vector<int> pictureIds() {
        std::vector<int> ids;
        for (const Button* picture : screen()->pictures())
            ids.push_back(picture->tag());
        // After sorting, front() is the lowest id and back() the highest. The pager test takes
        // back() for the picture added last.
        std::ranges::sort(ids);
        return ids;
    }
    // For setting up the server when the answer itself is of no interest: an empty answer fails
    // the test here, before it goes on without the member, club or message it needs. A test that
    // wants the answer calls standIn.hook itself.
    void hook(const std::string& route) { ASSERT_NE(standIn.hook(route), "") << route; }

    // Founds a club from the club list's menu, and comes back to the list from its room.
    void found(std::string_view name) {
        open("MyClubView");
        tap("btnClubFun");
        settle();
        tap("btnCreateClub");
        ASSERT_TRUE(waitForView("CreateClubView"));
        // The form shows once the server has said how many clubs the user may still found.
        ASSERT_TRUE(waitUntil([this] { return find("btnCreate")->isVisible(); }));
        fill("editClubName", name);
        tap("btnCreate");
        ASSERT_TRUE(waitForView("ChatRoomView"));
        // Founding a club leads into its chat room. Going back leaves the caller on the club list,
        // from where the test signs out.
        views().Back(ViewManager::Default, 0);
        ASSERT_TRUE(waitForView("MyClubView"));
    }
    // Finds a club by name and asks to join it with the words the request layer offers.
    void applyTo(std::string_view name) {
        ASSERT_NO_FATAL_FAILURE(openFoundClub(name));
        tap("btnRequestJoin");
        settle();
        ASSERT_NE(screen()->verification(), nullptr);
        tap("item_action");
        ASSERT_TRUE(waitUntil([this] { return find("imgSent") != nullptr; })) << "the prompt";
        // Runs the clock on until the sent prompt and the request layer have closed. While the
        // layer is up it keeps taps from the buttons under it.
        advance(1.5F);
        EXPECT_EQ(screen()->action(), ClubInfoLayer::AskToJoin) << "the founder decides";
    }
    // The row of a club of the user's own on the club list.
    static ClubItem* clubRow(const std::string& name) {
        // Null means either that the club list is not the current view or that it has no such row:
        // with another view on top the loop gets an empty vector and runs no pass. To prove a club
        // absent, first make sure the list is current and loaded.
        auto* clubs = dynamic_cast<MyClubView*>(views().GetCurrentView());
        for (ClubItem* row : clubs ? clubs->rows() : std::vector<ClubItem*>{}) {
            if (dynamic_cast<Text*>(row->descendantByName("tfName"))->string() == name)
                return row;
        }
        return nullptr;
    }
    static ClubMessageLayer* requests() { return dynamic_cast<ClubMessageLayer*>(views().GetCurrentView()); }
};

// Follows one club through four changes of user. Each request, answer and departure has to survive
// a sign-out and be read back by somebody else.
TEST_F(ClubInfoJourney, TwoPlayersAskToJoinANewClubTheFounderLetsOneInWhoThenLeavesIt) {
    ASSERT_NO_FATAL_FAILURE(signIn(kAdaNumber));
    ASSERT_NO_FATAL_FAILURE(found("Moon Card Club"));
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signIn(kBrunoNumber));
    ASSERT_NO_FATAL_FAILURE(applyTo("moon card"));
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signIn(kChenNumber));
    ASSERT_NO_FATAL_FAILURE(applyTo("moon card"));
    ASSERT_NO_FATAL_FAILURE(signOut());

    // The founder sees both requests on the new club's row, lets Bruno in and turns Chen away.
    ASSERT_NO_FATAL_FAILURE(signIn(kAdaNumber));
    open("MyClubView");
    ASSERT_TRUE(waitUntil([] { return clubRow("Moon Card Club") != nullptr; }));
    // The button is looked up inside this club's row, not by name on the whole screen, so the tap
    // cannot land on the row of another club of Ada's.
    tapAt(clubRow("Moon Card Club")->descendantByName("btnMail")->worldBox().centre());
    ASSERT_TRUE(waitForView("ClubMessageLayer"));
    ASSERT_TRUE(waitUntil([] { return requests()->requestList()->itemCount() == 2; }));
    step(2);
    ClubMessageItem* bruno = requests()->rowOf(10002);
    ClubMessageItem* chen = requests()->rowOf(kChen);
    ASSERT_TRUE(bruno && chen);
    EXPECT_TRUE(bruno->isPending() && chen->isPending());
    tapAt(bruno->descendantByName("btnAccept")->worldBox().centre());
    // State 1 follows the accept button and state 2 the refuse button. Bruno's answer is waited
    // for before Chen's row is tapped, so the two are settled one after the other.
    ASSERT_TRUE(waitUntil([bruno] { return bruno->getState() == 1; }));
    tapAt(chen->descendantByName("btnRefuse")->worldBox().centre());
    ASSERT_TRUE(waitUntil([chen] { return chen->getState() == 2; }));
    step(2);
    saveScreen("club_requests_answered_by_founder_en");
    ASSERT_NO_FATAL_FAILURE(signOut());

    // Chen, turned away, has no such club; Bruno has it, opens it from its room and leaves it.
    ASSERT_NO_FATAL_FAILURE(signIn(kChenNumber));
    open("MyClubView");
    // The absence of a row proves something only once the list has come from the server. The
    // loaded flag is used because waiting for a first row would not end for a player with no
    // clubs.
    ASSERT_TRUE(waitUntil([] { return ClubDataManager::getInstance()->isClubListLoaded(); }));
    settle();
    EXPECT_EQ(clubRow("Moon Card Club"), nullptr);
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signIn(kBrunoNumber));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("Moon Card Club"));
    // Ada, who founded it, and Bruno make 2; Chen's refused request adds nobody.
    EXPECT_EQ(textOf("tfPeopleCount"), "2/50");
    // One button, btnRequestJoin, serves everybody and its label tells what it does:
    // "DeleteAndExit" for founder and member, "ApplyJoin" for an outsider, "JoinClub" for one just
    // let in.
    EXPECT_EQ(textOf("tfRequestJoin"), text("DeleteAndExit"));
    tap("btnRequestJoin");
    settle();
    ASSERT_TRUE(MessageBox::IsShow());
    tap("btn_ok");
    ASSERT_TRUE(waitForView("ChatRoomView"));
    // Two boxes come up in turn. The first asks whether to leave and is answered with btn_ok; the
    // second appears over the chat room, and its btn_center leads out to the club list.
    ASSERT_TRUE(waitUntil([] { return MessageBox::IsShow(); }));
    tap("btn_center");
    ASSERT_TRUE(waitForView("MyClubView"));
    // The names run from the bottom of the stack to the top, so this also shows that neither the
    // chat room nor the club's screen is left beneath the list.
    EXPECT_EQ(views().GetViewNames(), (std::vector<std::string>{"MainView", "MyClubView"}));
    EXPECT_EQ(clubRow("Moon Card Club"), nullptr);
    // Shows that the list still has its rows, so the missing club above is not just the result of
    // an empty list.
    EXPECT_NE(clubRow("River Rats"), nullptr);
}

// The same request is made twice, before and after the founder drops the check, and ends in
// AskToJoin the first time and EnterChat the second.
TEST_F(ClubInfoJourney, AnOutsiderAsksToJoinAndIsLetInOnceTheFounderAsksNobody) {
    ASSERT_NO_FATAL_FAILURE(signIn(kDanaNumber));
    ASSERT_NO_FATAL_FAILURE(openFoundClub("river"));
    EXPECT_EQ(textOf("tfName"), "River Rats");
    EXPECT_EQ(textOf("tfPeopleCount"), "3/50");
    EXPECT_EQ(textOf("tfCreaterName"), "Ada");
    EXPECT_EQ(textOf("tfIntroduceInfo"), "Friendly games every evening.");
    EXPECT_EQ(textOf("tfRequestJoin"), text("ApplyJoin"));
    // An outsider must see none of these. shown() looks at the parents too, so a control counts as
    // hidden when just the row around it is.
    for (const char* memberOnly : {"btnMember", "btnCard", "btnDeleteRecord", "cBoxPower", "btnMailBack"})
        EXPECT_FALSE(shown(memberOnly)) << memberOnly;
    EXPECT_EQ(find("item_action"), nullptr) << "no Edit for an outsider";
    EXPECT_TRUE(waitUntil([] { return screen()->pictures().size() == 1; })) << "the club's wall picture";

    // The request: the layer covers the screen, and Cancel closes it without a word to the server.
    tap("btnRequestJoin");
    settle();
    ASSERT_NE(screen()->verification(), nullptr);
    EXPECT_EQ(screen()->verification()->clubID(), kRiverRats);
    EXPECT_EQ(screen()->verification()->clubName(), "River Rats");
    // The field comes filled in: the language's greeting followed by the user's own name.
    EXPECT_EQ(dynamic_cast<TextField*>(find("editVerification"))->string(), text("VerifyClubMessage") + "Dana");
    tapAt({375, 100});
    EXPECT_NE(screen()->verification(), nullptr) << "the layer keeps the action button from the finger";
    tap("item_back");
    settle();
    EXPECT_EQ(screen()->verification(), nullptr);

    tap("btnRequestJoin");
    settle();
    tap("item_action");
    ASSERT_TRUE(waitUntil([this] { return textOf("tfName") == "River Rats" && find("imgSent"); })) << "the prompt";
    advance(1.5F);
    EXPECT_EQ(screen()->verification(), nullptr) << "the prompt closed with the layer";
    EXPECT_EQ(screen()->action(), ClubInfoLayer::AskToJoin) << "the founder asks first";

    // The founder turns the check off on the club's own screen, and the next request lets Dana in at once.
    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signIn(kAdaNumber));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("River Rats"));
    ASSERT_TRUE(shown("btnMailBack"));
    ASSERT_NE(screen()->mailBadge(), nullptr);
    // Dana opened the request layer twice but sent once, so the badge counts one request from her
    // beside Emil's.
    EXPECT_EQ(screen()->mailBadge()->msgCount(), 2) << "Emil's request and Dana's";
    CheckBox* verification = nullptr;
    // The rows use the same child names, so looking up cBoxPower on the whole screen would not say
    // whose box it is. The row is picked by its title in the current language.
    for (const RefPtr<Node>& row : screen()->scroll()->innerContainer()->children()) {
        auto* label = dynamic_cast<Text*>(row->descendantByName("tfTitle"));
        if (label && label->string() == text("CLubApplication"))
            verification = dynamic_cast<CheckBox*>(row->descendantByName("cBoxPower"));
    }
    ASSERT_NE(verification, nullptr);
    ASSERT_TRUE(verification->isVisible() && verification->parent()->isVisible());
    // The box reads the other way round: unselected means that requests are checked, and selecting
    // it lets people in unasked.
    EXPECT_FALSE(verification->isSelected()) << "on";
    // The row has to be on the screen to be tapped, so the list is scrolled first and the tap
    // point worked out after the step, from the box's new place.
    screen()->scroll()->jumpToBottom();
    step();
    tapAt(verification->toWorld({50, 28}));
    EXPECT_TRUE(verification->isSelected());
    settle();

    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signIn(kDanaNumber));
    ASSERT_NO_FATAL_FAILURE(openFoundClub("river"));
    tap("btnRequestJoin");
    settle();
    tap("item_action");
    // This time the action changes with nobody answering for the founder, and the same button now
    // opens the chat room.
    ASSERT_TRUE(waitUntil([] { return screen()->action() == ClubInfoLayer::EnterChat; }));
    EXPECT_EQ(textOf("tfRequestJoin"), text("JoinClub"));
    advance(1.5F);
    tap("btnRequestJoin");
    ASSERT_TRUE(waitForView("ChatRoomView"));
}

TEST_F(ClubInfoJourney, TheFounderSeesTheOwnersControlsAndTheMemberStripOpensTheMembersList) {
    // Dana and Emil are put into the club on the server before Ada signs in. With the three
    // members it has already, that gives the five heads and "5/50" expected below.
    hook(fmt::format("/standin/member?cid={}&mid={}", kRiverRats, kDana));
    hook(fmt::format("/standin/member?cid={}&mid={}", kRiverRats, kEmil));
    ASSERT_NO_FATAL_FAILURE(signIn(kAdaNumber));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("River Rats"));
    ASSERT_TRUE(waitUntil([] { return screen()->heads().size() == 5; }));
    EXPECT_EQ(textOf("tfPeopleCount"), "5/50");
    EXPECT_EQ(textOf("tfCardNum"), std::to_string(kRiverRats));
    EXPECT_EQ(textOf("tfRequestJoin"), text("DeleteAndExit"));
    // Heads stand in a row from left to right, each starting where the one before ends plus the
    // gap: the second is at kFirstHeadX + width of the first + kHeadGap. The width is read from
    // each head, so the check holds if the head's size changes.
    float x = ClubInfoLayer::kFirstHeadX;
    for (const auto* head : screen()->heads()) {
        EXPECT_EQ(head->position(), (Vec2{x, ClubInfoLayer::kHeadY}));
        x += head->contentSize().width + ClubInfoLayer::kHeadGap;
    }
    EXPECT_TRUE(shown("btnMailBack"));
    // Emil's request still counts although the route above made him a member. Dana has not asked
    // in this test, so the badge shows 1.
    EXPECT_EQ(screen()->mailBadge()->msgCount(), 1) << "Emil's request";

    tap("btnMember");
    ASSERT_TRUE(waitForView("ClubMemberLayer"));
    // Reads what the club's screen handed to the next view, which is all that the members list is
    // given about the club here.
    const auto* members = dynamic_cast<const clubMemberInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->m_clubID, kRiverRats);
    EXPECT_EQ(members->m_createrID, 10001);
    EXPECT_EQ(members->m_memberCount, 5);
    ASSERT_EQ(members->m_memberList.size(), 5U);
    EXPECT_EQ(members->m_memberList[1].name.str(), "Bruno");
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    EXPECT_EQ(screen()->heads().size(), 5U) << "coming back asks for nothing again";
    EXPECT_EQ(screen()->members()->m_memberList.size(), 5U);

    tap("item_action");
    ASSERT_TRUE(waitForView("ClubSettingView"));
    const auto* setting = dynamic_cast<const clubSettingInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->m_clubName, "River Rats");
    EXPECT_EQ(setting->m_introduce, "Friendly games every evening.");
    // Sends the change directly instead of typing it into the form. The club's screen is covered
    // at that moment and must still show the new name once it is back on top.
    SendHallMsg::sendClubSetting(kRiverRats, "River Rats II", "");
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    ASSERT_TRUE(waitUntil([this] { return textOf("tfName") == "River Rats II"; }));
    // The introduction was sent empty, and the screen puts the language's default text in its
    // place.
    EXPECT_EQ(textOf("tfIntroduceInfo"), text("DefaultSignatureTXT"));

    tap("btnMailBack");
    ASSERT_TRUE(waitForView("ClubMessageLayer"));
}

// Covers the two ways out of a club, by the player's own choice and by a message from the server.
// Both must end on the club list with the club's views gone from the stack.
TEST_F(ClubInfoJourney, AMemberWhoLeavesOrIsRemovedEndsOutsideTheClubsChatWithItsQuestionAnswered) {
    hook(fmt::format("/standin/member?cid={}&mid={}", kOfficial, 10002));
    ASSERT_NO_FATAL_FAILURE(signIn(kBrunoNumber));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("Zavolo Official"));
    EXPECT_FALSE(shown("btnMailBack"));
    EXPECT_EQ(find("item_action"), nullptr) << "no Edit for a member";
    int switches = 0;
    for (const RefPtr<Node>& row : screen()->scroll()->innerContainer()->children()) {
        // A row can be among the children and yet be hidden, so having a check box is not enough
        // to count as a switch the member can use.
        if (row->descendantByName("cBoxPower") && row->isVisible())
            ++switches;
    }
    EXPECT_EQ(switches, 1) << "the alerts only; verification is the founder's";

    tap("btnRequestJoin");
    settle();
    ASSERT_TRUE(MessageBox::IsShow());
    tap("btn_ok");
    ASSERT_TRUE(waitForView("ChatRoomView")) << "back from the club's screen, to its chat";
    ASSERT_TRUE(waitUntil([] { return MessageBox::IsShow(); }));
    EXPECT_EQ(textOf("txt_content"), text("ChatRoomDelete"));
    tap("btn_center");
    ASSERT_TRUE(waitUntil([] { return !views().IsCurrentView("ChatRoomView"); }));
    settle();
    EXPECT_EQ(views().GetViewNames(), (std::vector<std::string>{"MainView", "MyClubView"}));
    EXPECT_EQ(ClubDataManager::getInstance()->getClubDataById(kOfficial), nullptr);

    // Removed while the members list covers the club's screen: the list stays until the player leaves it.
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MainView"));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("River Rats"));
    tap("btnMember");
    ASSERT_TRUE(waitForView("ClubMemberLayer"));
    const wire::ClubMemberRemovedBack removed{.userID = 10002, .clubID = kRiverRats};
    std::string body;
    // Each byte becomes two hex digits. The padding matters: a byte of 10 must give "0a", since a
    // lone "a" would shift every digit after it.
    for (const std::uint8_t byte : engine::bytesOf(removed))
        body += fmt::format("{:02x}", byte);
    hook(fmt::format("/standin/send?mid=10002&main=104&sub=40&body={}", body));
    // The club's data goes at once while the views stay. The second of running time after it gives
    // a wrongly closing view or an early box the chance to show itself.
    ASSERT_TRUE(waitUntil([] { return ClubDataManager::getInstance()->getClubDataById(kRiverRats) == nullptr; }));
    advance(1);
    EXPECT_EQ(views().GetViewNames(),
              (std::vector<std::string>{"MainView", "MyClubView", "ChatRoomView", "ClubInfoLayer", "ClubMemberLayer"}));
    EXPECT_FALSE(MessageBox::IsShow());
    // One step back goes from the members list straight to the chat room, past the club's screen
    // that lay between them. The box held back until now appears there.
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("ChatRoomView")) << "the club's screen went by itself";
    ASSERT_TRUE(waitUntil([] { return MessageBox::IsShow(); }));
    tap("btn_center");
    ASSERT_TRUE(waitForView("MyClubView"));
    EXPECT_EQ(views().GetViewNames(), (std::vector<std::string>{"MainView", "MyClubView"}));
}

TEST_F(ClubInfoJourney, ThePagerShowsEachClubsOwnPicturesEveryTimeItIsNamed) {
    const std::string added = standIn.hook(fmt::format("/standin/clubpicture?cid={}", kRiverRats));
    ASSERT_NE(added, "");
    ASSERT_NO_FATAL_FAILURE(signIn(kAdaNumber));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("River Rats"));
    ASSERT_TRUE(waitUntil([] { return screen()->pictures().size() == 2; }));
    const std::vector<int> river = pictureIds();
    // In the format string doubled braces stand for single ones, so an id of 7 gives {"id":7}.
    // This ties the answer given when the picture was added to the highest id on the screen.
    EXPECT_EQ(added, fmt::format(R"({{"id":{}}})", river.back())) << "the newer picture";
    EXPECT_EQ(screen()->pager()->pageCount(), 2) << "no placeholder";

    // A horizontal swipe turns the pager; a vertical drag that starts on it scrolls the screen.
    const Vec2 onPager = screen()->pager()->toWorld({375, 200});
    // Pages count from 0, so one swipe to the left from the first page ends on page 1, the second
    // picture.
    drag(onPager, onPager + Vec2{-400, 0});
    advance(1);
    EXPECT_EQ(screen()->pager()->currentPage(), 1);
    const float top = screen()->scroll()->innerContainerPosition().y;
    drag(onPager, onPager + Vec2{0, 300});
    advance(1);
    EXPECT_NE(screen()->scroll()->innerContainerPosition().y, top);
    screen()->scroll()->jumpToTop();

    // Named again from a screen above it: the same club, then another, each with its own pictures.
    tap("item_action");
    ASSERT_TRUE(waitForView("ClubSettingView"));
    reopen(kRiverRats, "MyClub");
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    ASSERT_TRUE(waitUntil([] { return screen()->fullRecord() && screen()->pictures().size() == 2; }));
    // The same two ids and two pages again: naming the club anew must not add its pictures to
    // those already in the pager.
    EXPECT_EQ(pictureIds(), river);
    EXPECT_EQ(screen()->pager()->pageCount(), 2);

    tap("item_action");
    ASSERT_TRUE(waitForView("ClubSettingView"));
    reopen(kOfficial, "SearchClub");
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    ASSERT_TRUE(waitUntil([] { return screen()->shortRecord() && screen()->pictures().size() == 1; }));
    // Gives a picture of River Rats that is still on its way the time to arrive. The count is then
    // checked again and must still be 1.
    advance(1);
    EXPECT_EQ(screen()->pictures().size(), 1U);
    EXPECT_EQ(std::ranges::find(river, pictureIds().front()), river.end()) << "not the other club's";
    EXPECT_EQ(textOf("tfName"), "Zavolo Official");
    EXPECT_FALSE(shown("btnMember")) << "the visitor view";
    EXPECT_FALSE(shown("btnMailBack"));
    EXPECT_EQ(screen()->heads().size(), 0U);

    // A late answer for the club shown before belongs to nobody here.
    Owner listener;
    bool answered = false;
    listener.observe(notification::kClubDataGetUpdate, [&answered] { answered = true; });
    SendHallMsg::sendGetClubDataReq(kRiverRats);
    ASSERT_TRUE(waitUntil([&answered] { return answered; }));
    step();
    EXPECT_EQ(textOf("tfName"), "Zavolo Official");
    // The answer was for one of Ada's own clubs, so taking it by mistake would show as a full
    // record on a screen that has a short one.
    EXPECT_FALSE(screen()->fullRecord());
}

// The three views and the request layer, in both languages, for people to look at.
class ClubInfoLooks : public ClubInfoJourney, public testing::WithParamInterface<int> {
protected:
    // The language is set in the constructor, which googletest runs before SetUp, so views are
    // built in it from the start. The destructor puts English back, or later tests in the same
    // process would run in Chinese.
    ClubInfoLooks() { Languages::getInstance()->setLocalLanguage(GetParam()); }
    ~ClubInfoLooks() override { Languages::getInstance()->setLocalLanguage(Languages::kEnglish); }
    std::string shot(const std::string& name) const {
        return name + (GetParam() == Languages::kChinese ? "_zh" : "_en");
    }
};

TEST_P(ClubInfoLooks, OwnerMemberAndVisitor) {
    // Gives Ada all three roles in one run: founder of River Rats, plain member of Zavolo
    // Official, and outsider to a club of Chen's. In the route %20 is the space of "Night Owls".
    hook(fmt::format("/standin/member?cid={}&mid={}", kOfficial, 10001));
    hook(fmt::format("/standin/clubpicture?cid={}", kRiverRats));
    hook(fmt::format("/standin/club?mid={}&name=Night%20Owls", kChen));
    ASSERT_NO_FATAL_FAILURE(signIn(kAdaNumber));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("River Rats"));
    ASSERT_TRUE(waitUntil([] { return screen()->pictures().size() == 2; }));
    advance(2);
    saveScreen(shot("club_info_owner"));
    screen()->scroll()->jumpToBottom();
    step();
    saveScreen(shot("club_info_owner_end"));

    // Goes back one view at a time and waits for each, so the next club is opened from the main
    // view and not on top of the first one's room.
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("ChatRoomView"));
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MyClubView"));
    views().Back(ViewManager::Default, 0);
    ASSERT_TRUE(waitForView("MainView"));
    ASSERT_NO_FATAL_FAILURE(openOwnClub("Zavolo Official"));
    advance(2);
    screen()->scroll()->jumpToBottom();
    step();
    saveScreen(shot("club_info_member"));

    ASSERT_NO_FATAL_FAILURE(openFoundClub("night"));
    advance(2);
    saveScreen(shot("club_info_visitor"));
    tap("btnRequestJoin");
    advance(1);
    saveScreen(shot("club_join_request"));
}

// Runs the test once for each language. A run saves five pictures, and the suffix from shot()
// keeps the two sets apart, as in club_info_owner_en and club_info_owner_zh.
INSTANTIATE_TEST_SUITE_P(Languages, ClubInfoLooks, testing::Values(Languages::kEnglish, Languages::kChinese));

}  // namespace
}  // namespace zavolo
