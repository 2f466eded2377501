#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "engine/io/HttpClient.h"
#include "hall/data/UserData.h"
#include "hall/ui/account/SettingBackView.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr const char* kMemberDelete = "/api/member/delbackimg";
constexpr const char* kClubDelete = "/api/club/delbackimg";

// The panel over one wall picture, added to a screen as its owner adds it, against the account service's loopback
// stand-in. What it announces is kept.
class SettingBackViewTest : public HallRoad {
protected:
    struct Announced {
        std::string name;
        int owner;
        int pictID;
        std::string pictPath;
    };

    SettingBackViewTest() {
        UserData::getInstance()->setSigninKey("key-1");
        openAsRoot("ClubSettingView");
        for (const auto& [name, ownerKey] : {std::pair{notification::kBackGroupDelUpdate, "userID"},
                                             std::pair{notification::kClubBackDelUpdate, "clubID"}}) {
            listener.observe(name, [this, name, ownerKey](const Payload& payload) {
                const auto* data = payload.object<ViewData>();
                ASSERT_NE(data, nullptr);
                announced.push_back({std::string(name), data->getInt(ownerKey, -1), data->getInt("pictID", -1),
                                     data->getString("pictPath", "")});
            });
        }
    }

    void open(int pictID, int ownerID, SettingBackView::ControlBackType type) {
        panel = SettingBackView::create([this] { closePanel(); }, pictID, ownerID, "wall/7.png", type);
        ASSERT_NE(panel, nullptr);
        views().GetCurrentView()->addChild(panel);
        advance(0.5F);
    }
    void closePanel() {
        ++closes;
        panel->removeFromParent();
        panel = nullptr;
    }

    SettingBackView* panel = nullptr;
    int closes = 0;
    std::vector<Announced> announced;
    Owner listener;
};

// A delete that the service takes is announced with the picture's owner and closes the panel at once; a refused or
// failed one leaves it open, and a second tap while one is on its way sends nothing new.
TEST_F(SettingBackViewTest, ADeleteTheServiceTakesIsAnnouncedAndClosesThePanelAndARefusedOneLeavesItOpen) {
    open(7, 42, SettingBackView::ClubBack);
    for (const char* refusal : {R"({"errcode":-2})", "not json", R"({"errmsg":"no code"})"}) {
        answer(kClubDelete, refusal);
        const std::size_t before = requests(kClubDelete).size();
        hold(kClubDelete);
        tap("btnDelete");
        ASSERT_TRUE(waitForRequests(kClubDelete, before + 1)) << refusal;
        tap("btnDelete");
        release(kClubDelete);
        ASSERT_TRUE(waitUntil([] { return engine::http().isIdle(); }));
        step(2);
        EXPECT_EQ(requests(kClubDelete).size(), before + 1) << refusal;
        EXPECT_NE(find("photoPanel"), nullptr) << refusal;
        EXPECT_TRUE(announced.empty()) << refusal;
    }
    const Request sent = requests(kClubDelete).back();
    EXPECT_EQ(sent.params.at("id"), "7");
    EXPECT_EQ(sent.params.at("signin_key"), "key-1");
    EXPECT_EQ(sent.params.count("hash"), 1U);

    tap("btnOriginal");
    step(3);
    EXPECT_NE(find("photoPanel"), nullptr) << "the original picture shows nothing yet";
    EXPECT_EQ(requests(kClubDelete).size(), 3U);

    answer(kClubDelete, R"({"errcode":0})");
    tap("btnDelete");
    ASSERT_TRUE(waitUntil([this] { return closes == 1; }));
    ASSERT_EQ(announced.size(), 1U);
    EXPECT_EQ(announced[0].name, notification::kClubBackDelUpdate);
    EXPECT_EQ(announced[0].owner, 42);
    EXPECT_EQ(announced[0].pictID, 7);
    EXPECT_EQ(announced[0].pictPath, "wall/7.png");

    // A user's own picture goes to the member service and is announced as the user's.
    answer(kMemberDelete, R"({"errcode":0})");
    open(9, kMember, SettingBackView::UserBack);
    tap("btnDelete");
    ASSERT_TRUE(waitUntil([this] { return closes == 2; }));
    EXPECT_EQ(requests(kMemberDelete).back().params.at("id"), "9");
    ASSERT_EQ(announced.size(), 2U);
    EXPECT_EQ(announced[1].name, notification::kBackGroupDelUpdate);
    EXPECT_EQ(announced[1].owner, kMember);
}

// Cancel, and a tap beside the panel, close it once its closing animation has played; leaving the stage while a
// delete is on its way announces nothing.
TEST_F(SettingBackViewTest, CancelAndATapBesideThePanelCloseItAfterItsAnimation) {
    for (const char* way : {"btnCancle", "layoutBack"}) {
        const int before = closes;
        open(7, 42, SettingBackView::ClubBack);
        if (std::string_view(way) == "layoutBack")
            tapAt({375, 1300});
        else
            tap(way);
        EXPECT_EQ(closes, before) << "the animation plays first";
        advance(1);
        EXPECT_EQ(closes, before + 1) << way;
    }

    answer(kClubDelete, R"({"errcode":0})");
    open(7, 42, SettingBackView::ClubBack);
    tap("btnDelete");
    panel->removeFromParent();
    panel = nullptr;
    ASSERT_TRUE(waitForRequests(kClubDelete, 1));
    ASSERT_TRUE(waitUntil([] { return engine::http().isIdle(); }));
    step(2);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(closes, 2);
}

// Over the profile editor, whose wall pictures it serves.
TEST_F(SettingBackViewTest, LooksFinishedInBothLanguages) {
    UserData::getInstance()->setUserName("River Queen");
    for (const auto& [language, name] : {std::pair{Languages::kEnglish, "en"}, std::pair{Languages::kChinese, "zh"}}) {
        Languages::getInstance()->setLocalLanguage(language);
        openAsRoot("SelfSettingView");
        open(7, 42, SettingBackView::ClubBack);
        saveScreen(std::string("WallPicture_") + name);
        tap("btnCancle");
        advance(1);
        openAsRoot("ClubSettingView");
    }
}

}  // namespace
}  // namespace zavolo
