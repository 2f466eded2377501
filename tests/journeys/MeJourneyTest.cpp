#include <fmt/format.h>

#include <filesystem>

#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/ZavoloConfig.h"
#include "core/util/Format.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/ui/account/MyGroupView.h"
#include "hall/ui/account/SettingView.h"
#include "net/pictures/IconCenter.h"
#include "net/pictures/ImageUpload.h"
#include "net/web/WebApiReply.h"
#include "platform/VxPhoto.h"
#include "protocol/hall/MainMessageController.h"
#include "tests/journeys/StandInJourney.h"

namespace zavolo {
namespace {

// Numbers and member ids belong in pairs: signing in with kBrunoNumber must give the user id
// kBruno.
constexpr const char* kAdaNumber = "13800000001";
constexpr const char* kBrunoNumber = "13800000002";
constexpr int kAda = 10001;
constexpr int kBruno = 10002;
// The path handed to the failure hook, so that only the upload of a head picture is refused and
// other requests go through.
constexpr const char* kHeadUpload = "/api/member/uploadheadimg";

// A player on the Me tab of a client that talks to the stand-in program: the profile, the shop and the settings, by
// taps and typing from the login view on.
class MeJourney : public StandInJourney {
protected:
    MeJourney() : StandInJourney({}) {}

    static std::vector<std::string> stack() { return views().GetViewNames(); }
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    static UserData& me() { return *UserData::getInstance(); }

    std::string label(std::string_view name) const {
        auto* shown = dynamic_cast<Text*>(find(name));
        return shown ? shown->string() : "(none)";
    }
    // The name that the Me tab shows.
    std::string shownName() const {
        // Searches depth first for the tab by its type and only then for tfName inside it, so a
        // node of that name elsewhere in the view is not taken by mistake. It is a std::function
        // because a plain lambda cannot call itself by name.
        const std::function<Node*(Node&)> page = [&page](Node& node) -> Node* {
            if (dynamic_cast<MyGroupView*>(&node))
                return &node;
            for (const RefPtr<Node>& child : node.children()) {
                if (Node* found = page(*child))
                    return found;
            }
            return nullptr;
        };
        Node* me = views().GetCurrentView() ? page(*views().GetCurrentView()) : nullptr;
        auto* name = me ? dynamic_cast<Text*>(me->descendantByName("tfName")) : nullptr;
        return name ? name->string() : "(none)";
    }
    bool showsMessage(const std::string& message) const {
        ViewBase* view = views().GetCurrentView();
        Node* box = view ? view->childByName(MessageBox::kKey) : nullptr;
        auto* content = box ? dynamic_cast<Text*>(box->descendantByName("txt_content")) : nullptr;
        return content && content->string() == message;
    }
    // For messages that depend on an answer from the server. Those that the client raises by
    // itself are checked with showsMessage directly after the tap.
    [[nodiscard]] bool waitForMessage(const std::string& message) {
        return waitUntil([&] { return showsMessage(message); });
    }
    void closeMessage() {
        tap("btn_center");
        settle();
    }

    // Signs in on the login view and opens the Me tab of the hall.
    void signIn(const char* number) {
        // Waiting for the login view here lets a test call this straight after a logout. A failed
        // ASSERT leaves this method only, and the test body goes on.
        ASSERT_TRUE(waitUntil([] { return views().IsCurrentView("LoginView"); }));
        settle();
        fill("txf_phone", number);
        fill("txf_password", "zavolo");
        tap("btn_login");
        ASSERT_TRUE(waitUntil([] { return views().IsCurrentView("MainView"); }));
        settle();
        tap("chb_me");
        settle();
    }
    void open(const char* entry, const char* view) {
        tap(entry);
        settle();
        ASSERT_TRUE(views().IsCurrentView(view)) << view;
    }

    // The address of the head picture that the stand-in keeps for `member`.
    std::string headOnTheServer(int member) {
        // Asks the web service directly, past the client's own data and cached pictures. No
        // answer, an answer without a list and an empty list all give an empty string.
        const WebApiReply reply(webGet("/api/member/getheadimg", WebApiSign::Form().add("mids", member)).value_or(""));
        const JsonHelper::Value& data = reply.data();
        return data.IsArray() && !data.Empty() ? WebApiReply::stringOf(data[0], "filepath") : "";
    }
    // A picture as the device's picker hands it over once the player has chosen and cropped it.
    std::string pickedPicture(const std::string& name) {
        // Works on a copy in the scratch directory, so the program's own resource is left alone.
        // Overwriting lets the copy succeed when a file of an earlier run is still there.
        std::filesystem::create_directories(scratchPath(""));
        const std::string path = scratchPath(name);
        std::filesystem::copy_file(engine::files().resolve("res/ui/setting/ico_camera.png"), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // There is no system picker to operate in a test, so the callback that reports a finished edit
    // is called by hand, after the tap that asks for the album.
    void pickFromTheAlbum(const std::string& path) {
        tap("btnAlbum");
        VxPhoto::getInstance()->didPhotoEditFinish(true, path.c_str());
    }

    ListView* list(std::string_view name) const { return dynamic_cast<ListView*>(find(name)); }
    // Steps once before reading the row's box, since the tap goes to the position that the box has
    // at that moment.
    void tapRow(std::string_view name, int index) {
        step();
        tapAt(list(name)->item(index)->descendantByName("btnItem")->worldBox().centre());
    }
    // The switches of the settings share the name cBoxPower, so each has to be reached through its
    // own row.
    CheckBox* power(std::string_view row) const {
        return dynamic_cast<CheckBox*>(find(row)->descendantByName("cBoxPower"));
    }
};

TEST_F(MeJourney, AdaChangesHerProfileAndHeadPictureAndTheServerKeepsThem) {
    signIn(kAdaNumber);
    open("btnUserInfo", "SelfSettingView");
    fill("editName", "");
    tap("item_action");
    ASSERT_TRUE(showsMessage(text("SelfSettingMessage1"))) << "an empty nickname is refused here";
    closeMessage();

    fill("editName", "Ada Lovelace");
    fill("editIntroduce", "Counts every card");
    // The check box flips the gender, whatever it was at the start. If it was 1, female is false
    // and 0 is expected after saving; if it was not 1, the expected value is 1.
    const bool female = me().getGender() != 1;
    tap("cBoxGender");
    tap("item_action");
    ASSERT_TRUE(waitUntil([] { return views().IsCurrentView("MainView"); })) << "the server confirmed";
    settle();
    EXPECT_EQ(shownName(), "Ada Lovelace");
    EXPECT_EQ(me().getSignature(), "Counts every card");
    EXPECT_EQ(me().getGender(), female ? 1 : 0);

    // The head picture: an upload that the service refuses changes nothing; an accepted one is cached.
    open("btnUserInfo", "SelfSettingView");
    tapAt(find("btn_head")->worldBox().centre());
    advance(0.5F);
    // Taken before the first attempt and used for both checks: it must still hold after the
    // refused upload and must differ after the accepted one.
    const std::string before = headOnTheServer(kAda);
    const std::string cached = IconCenter::getInstance()->getLocalIconPath(kAda, IconTypeUser);
    // With the cached file removed, its existence later on shows that an upload wrote it. Removing
    // a file that does not exist is no error.
    std::filesystem::remove(cached);
    // The count of 1 limits the failure to the next upload, so the second attempt below reaches
    // the service normally.
    standIn.hook(std::string("/standin/fail?path=") + kHeadUpload + "&count=1");
    pickFromTheAlbum(pickedPicture("refused.png"));
    // The queue empties for a refused upload as for an accepted one, so this waits for the end and
    // not for success. The steps after it let the result reach the client before anything is
    // checked.
    ASSERT_TRUE(waitUntil([] { return ImageUpload::getInstance()->pendingCount() == 0; }));
    step(2);
    EXPECT_FALSE(std::filesystem::exists(cached));
    EXPECT_EQ(headOnTheServer(kAda), before);
    EXPECT_FALSE(MessageBox::IsShow()) << "a failed upload shows nothing";

    pickFromTheAlbum(pickedPicture("taken.png"));
    ASSERT_TRUE(waitUntil([] { return ImageUpload::getInstance()->pendingCount() == 0; }));
    step(2);
    EXPECT_TRUE(std::filesystem::exists(cached));
    EXPECT_NE(headOnTheServer(kAda), before);

    // Signed in again, the profile comes from the server as it was saved.
    tap("btnCancle");
    advance(0.5F);
    tap("item_back");
    settle();
    open("btnSetting", "SettingView");
    tap("btnAccout");
    tap("btn_ok");
    signIn(kAdaNumber);
    EXPECT_EQ(me().getUserName(), "Ada Lovelace");
    EXPECT_EQ(shownName(), "Ada Lovelace");
}

TEST_F(MeJourney, AdaExchangesDiamondsForChipsAndSeesBothBalancesChange) {
    signIn(kAdaNumber);
    // Both balances are read first, so the test checks differences and does not depend on what the
    // account starts with.
    const int diamonds = me().getDiamond();
    const int chips = me().getScore();
    open("btnShop", "ShopExchangeLayer");
    ASSERT_TRUE(waitUntil([this] { return list("listExchange")->itemCount() == 6; }));
    EXPECT_EQ(label("tfDiamonds"), std::to_string(diamonds));
    EXPECT_EQ(label("tfChips"), std::to_string(chips));

    // 50 diamonds for 5000 chips and 250 more.
    tapRow("listExchange", 1);
    ASSERT_TRUE(showsMessage(formatText(text("PurchaseConfirmation"), 50, text("ShopExchangeName2").c_str())));
    tap("btn_ok");
    ASSERT_TRUE(waitForMessage(formatText(text("PurchaseSuccess"), text("ShopExchangeName2").c_str())));
    closeMessage();
    // The new balances follow the answer.
    ASSERT_TRUE(waitUntil([&] { return label("tfDiamonds") == std::to_string(diamonds - 50); }));
    EXPECT_EQ(label("tfChips"), std::to_string(chips + 5250));
    EXPECT_EQ(me().getDiamond(), diamonds - 50);

    // Told of more diamonds than it holds, the shop asks, and the server refuses for want of diamonds.
    const auto little = [](int value) {
        return fmt::format("{:02x}{:02x}{:02x}{:02x}", value & 0xff, value >> 8 & 0xff, value >> 16 & 0xff,
                           value >> 24 & 0xff);
    };
    // The body is three such numbers: the member, the chips and the diamonds. The chips repeat the
    // true balance, and only the diamonds are false.
    standIn.hook(fmt::format("/standin/send?mid={}&main=204&sub=2&body={}{}{}", kAda, little(kAda),
                             little(chips + 5250), little(5000)));
    ASSERT_TRUE(waitUntil([this] { return label("tfDiamonds") == "5000"; }));
    // The client now believes in 5000 diamonds and lets the most distant offer through, while the
    // server still counts the real balance and refuses.
    tapRow("listExchange", 5);
    tap("btn_ok");
    ASSERT_TRUE(waitForMessage(text("NotGems")));
    closeMessage();
}

TEST_F(MeJourney, SoundsSwitchAndTheNextPlayerFindsNothingOfTheFirst) {
    signIn(kAdaNumber);
    ContactsDataManager& contacts = *ContactsDataManager::getInstance();
    contacts.sendFriendList();
    // Ada's friends must have arrived before she leaves; otherwise the empty list checked for the
    // next player would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return contacts.changeIsFriend(kBruno); }));
    // Puts the effects into a known state, as the setting belongs to the device and could have
    // been left muted.
    Sounds::getInstance()->setEffectsMute(false);
    open("btnSetting", "SettingView");
    EXPECT_TRUE(power("imgEffect")->isSelected());
    tapAt(power("imgEffect")->worldBox().centre());
    EXPECT_TRUE(Sounds::getInstance()->isEffectsMute());
    // The state of the chat sound is not set beforehand, so the test remembers it and expects the
    // opposite after the tap, in the user's data as well as in the stored settings.
    const bool chatSound = power("imgMessageSound")->isSelected();
    tapAt(power("imgMessageSound")->worldBox().centre());
    EXPECT_EQ(me().getIsPlayNoticeSound(), !chatSound);
    EXPECT_EQ(engine::settings().flag(SettingView::kPlaySoundSetting, chatSound), !chatSound);

    tap("btnAccout");
    ASSERT_TRUE(showsMessage(text("IsLogoutAccount")));
    tap("btn_ok");
    settle();
    // The login view has to be the only one on the stack, so no screen of the first player is left
    // beneath it.
    EXPECT_EQ(stack(), std::vector<std::string>{"LoginView"});
    ASSERT_TRUE(waitUntil([this] {
        return standIn.hook(fmt::format("/standin/online?mid={}", kAda)).find("false") != std::string::npos;
    })) << "the hall connection is closed";

    signIn(kBrunoNumber);
    EXPECT_EQ(me().getUserID(), kBruno);
    EXPECT_EQ(shownName(), "Bruno");
    // Must be checked before the list is requested for Bruno, since his own friends would then
    // fill it.
    EXPECT_EQ(contacts.getFriendCount(), 0) << "Ada's friends are gone";
    contacts.sendFriendList();
    ASSERT_TRUE(waitUntil([&] { return contacts.changeIsFriend(kAda); }));
    // Bruno was a friend in Ada's list and is not one in his own, so a leftover entry would show
    // here.
    EXPECT_FALSE(contacts.changeIsFriend(kBruno));
    EXPECT_TRUE(standIn.hook(fmt::format("/standin/online?mid={}", kAda)).find("false") != std::string::npos);

    // The sounds are the device's, and stay as they were left.
    open("btnSetting", "SettingView");
    EXPECT_FALSE(power("imgEffect")->isSelected());
    EXPECT_EQ(power("imgMessageSound")->isSelected(), !chatSound);
}

}  // namespace
}  // namespace zavolo
