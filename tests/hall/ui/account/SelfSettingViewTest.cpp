/*
 * Edits the user's profile through the real form and checks the frames sent to the hall server,
 * the upload to the account service and the way the form reacts to replies. The fixture signs a
 * user in through UserData, connects, and reaches the editor through the Me tab, so MainView lies
 * beneath it for going back. Saving runs from typed fields to one frame, and then the server's
 * confirmation closes the form. Keyboard and photo picker events are injected by calling the
 * platform singletons directly.
 */
#include <filesystem>
#include <fstream>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "engine/io/Files.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/ui/account/SelfSettingView.h"
#include "hall/ui/account/SettingPhotoView.h"
#include "net/pictures/IconCenter.h"
#include "net/pictures/ImageUpload.h"
#include "platform/GamePlugin.h"
#include "platform/VxPhoto.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// Used both to set the service's answer and to look up the requests it received, so it must equal
// the path the upload posts to.
constexpr const char* kHeadUpload = "/api/member/uploadheadimg";

// The profile editor as the Me tab opens it, for a signed-in user on a live hall connection.
class SelfSettingViewTest : public HallRoad {
protected:
    // The sign-in key is set here because the upload has to carry it: the picture test expects
    // "key-1" among the request's parameters.
    SelfSettingViewTest() {
        UserData& me = *UserData::getInstance();
        me.setUserID(kMember);
        me.setUserName("River Queen");
        me.setGender(0);
        me.setSignature("Calls every river");
        me.setSigninKey("key-1");
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("MainView");
        tap("chb_me");
        tap("btnUserInfo");
        settle();
    }

    TextField* field(std::string_view name) const { return dynamic_cast<TextField*>(find(name)); }
    CheckBox* genderBox() const { return dynamic_cast<CheckBox*>(find("cBoxGender")); }
    // Backspace is pressed once for each byte of the old text, 11 times for "River Queen". With
    // multi-byte characters that is more presses than characters, and the surplus ones meet an
    // empty field. Enter ends the edit before the caller taps anything else.
    void retype(std::string_view name, std::string_view text) {
        tap(name);
        backspace(static_cast<int>(field(name)->string().size()));
        type(text);
        press(Key::Enter);
    }
    // The count is the total of such frames on this connection, not the number since the last
    // call, and the newest one is decoded. A timeout gives nullopt, which the caller must check
    // before reading the record.
    std::optional<wire::UserInfoSettingReq> saved(int count) {
        if (!waitForFrames(0, 106, 1, count))
            return std::nullopt;
        return readRecord<wire::UserInfoSettingReq>(lastFrame(0, 106, 1).payload);
    }
    // The server's confirmation of a saved profile, as the hall sends it.
    void confirm(int userId, const std::string& name, int gender, const std::string& signature) {
        // The braces zero the record, so the fields not set below go out as zeros.
        wire::OwnProfile record{};
        record.userID = userId;
        record.name = name;
        record.gender = gender;
        Bytes bytes;
        // The order is the wire layout: the record first, then the signature's text, then a zero
        // byte that ends it.
        append(bytes, bytesOf(record));
        append(bytes, bytesOfText(signature));
        bytes.push_back(0);
        hall.sendFrame(0, 204, 1, bytes);
    }
    // A picture that the device's picker would have saved: a copy of a packaged one.
    std::string picture(const std::string& name) {
        const std::string path = scratchPath(name);
        // The folder must exist first, since copy_file does not create it. Overwriting lets a file
        // left under the same name be replaced instead of raising an error.
        std::filesystem::create_directories(scratchPath(""));
        std::filesystem::copy_file(engine::files().resolve("res/ui/setting/ico_camera.png"), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
};

TEST_F(SelfSettingViewTest, SavesTheEditedProfileCutToTheServersLimitsAndGoesBackWhenConfirmed) {
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "SelfSettingView"}));
    EXPECT_EQ(field("editName")->string(), "River Queen");
    EXPECT_EQ(field("editIntroduce")->string(), "Calls every river");
    // A selected box stands for gender 0, Female. The single tap further down therefore turns it
    // to Male, and the saved record must carry gender 1.
    EXPECT_TRUE(genderBox()->isSelected());
    EXPECT_EQ(dynamic_cast<Text*>(find("tfGender"))->string(), text("Female"));

    // An empty nickname is refused before anything is sent.
    retype("editName", "");
    tap("item_action");
    EXPECT_TRUE(showsMessage(text("SelfSettingMessage1")));
    // Closes the refusal message so that the next taps reach the form again.
    tap("btn_center");

    retype("editName", "棋牌高手来了不服来战吧");  // 11 characters of three bytes: 8 fit in 24
    retype("editIntroduce", std::string(100, 's'));
    tap("cBoxGender");
    EXPECT_EQ(dynamic_cast<Text*>(find("tfGender"))->string(), text("Male"));
    tap("item_action");
    auto sent = saved(1);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->userID, kMember);
    EXPECT_EQ(sent->name.str(), "棋牌高手来了不服");
    EXPECT_EQ(sent->gender, 1);
    // Of the 100 letters typed, 90 are sent. The confirmation below repeats the cut values, as the
    // server would know only those.
    EXPECT_EQ(sent->signature.str(), std::string(90, 's'));

    // Another user's confirmation leaves the form open; the user's own takes it back to the Me tab, which shows it.
    confirm(4999, "Someone else", 0, "");
    ASSERT_TRUE(waitUntil([] { return UserData::getInstance()->getUserName() == "River Queen"; }));
    step(3);
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "SelfSettingView"}));
    // The reply comes over the socket, so the return to MainView is waited for instead of being
    // checked at once.
    confirm(kMember, "棋牌高手来了不服", 1, std::string(90, 's'));
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<std::string>{"MainView"}; }));
    settle();
    EXPECT_EQ(dynamic_cast<Text*>(find("tfName"))->string(), "棋牌高手来了不服");
}

TEST_F(SelfSettingViewTest, TheFormRisesAboveTheKeyboardAndComesBackDown) {
    auto* scroll = dynamic_cast<ScrollView*>(find("ScrollSetting"));
    tap("editName");
    // Calls the handler for the platform's keyboard report directly, here with a keyboard 600
    // high. The half second after it lets the form finish moving before its position is read.
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(true, 600);
    advance(0.5F);
    Node* name = find("img_name_bg");
    // A node's position is relative to its parent, so the parent converts it to world coordinates.
    // The name row must end up at y = 600, right on the keyboard's upper edge, within 1.
    EXPECT_NEAR(name->parent()->toWorld(name->position()).y, 600, 1);
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(false, 0);
    advance(0.5F);
    EXPECT_FLOAT_EQ(scroll->position().y, 0);
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(true, 0);
    advance(0.5F);
    EXPECT_FLOAT_EQ(scroll->position().y, 0) << "a keyboard of no height covers nothing";
}

// The head picture goes up to the account service; only a reply of "errcode" 0 replaces the cached picture.
TEST_F(SelfSettingViewTest, ANewHeadPictureIsUploadedAndOnlyAnAcceptedOneReplacesTheCachedPicture) {
    tapAt(find("btn_head")->worldBox().centre());
    advance(0.5F);
    ASSERT_NE(find("photoPanel"), nullptr);
    // This path is where the user's cached head picture lies; its presence after each reply tells
    // whether the upload was taken.
    const std::string cached = IconCenter::getInstance()->getLocalIconPath(kMember, IconTypeUser);

    struct Case {
        const char* reply;
        bool replaces;
    };
    // Serves as the file number and as the expected request total: the first round writes
    // head0.png and then waits for 1 request, the last writes head3.png and waits for 4.
    int uploads = 0;
    for (const Case& each : {Case{"", false}, Case{R"({"errmsg":"no code"})", false}, Case{R"({"errcode":-3})", false},
                             Case{R"({"errcode":0})", true}}) {
        // Removed in each round, so a file found there afterwards can only come from this round's
        // upload.
        std::filesystem::remove(cached);
        // The answer must be in place before the pick is reported, because the pick is what starts
        // the upload.
        answer(kHeadUpload, each.reply);
        const std::string path = picture(fmt::format("head{}.png", uploads));
        VxPhoto::getInstance()->didPhotoEditFinish(true, path.c_str());
        ASSERT_TRUE(waitForRequests(kHeadUpload, ++uploads));
        const Request request = requests(kHeadUpload).back();
        EXPECT_EQ(request.params.at("signin_key"), "key-1");
        ASSERT_EQ(request.files.count("headimg"), 1U);
        // A PNG file begins with one non-text byte followed by the letters PNG, so the three bytes
        // at offset 1 show that the file's content was sent and not its path.
        EXPECT_EQ(request.files.at("headimg").substr(1, 3), "PNG") << "the picture itself";
        // A request that has been received is not yet a reply that has been handled. The cache may
        // be checked only once no upload is pending and two more frames have run.
        ASSERT_TRUE(advanceUntil([] { return ImageUpload::getInstance()->pendingCount() == 0; }));
        step(2);
        EXPECT_EQ(std::filesystem::exists(cached), each.replaces) << each.reply;
        EXPECT_TRUE(std::filesystem::exists(path)) << "the head picture's own file stays";
    }

    // A cancelled pick sends nothing; Cancel closes the sheet.
    VxPhoto::getInstance()->didPhotoEditFinish(false, "");
    step(2);
    // The four cases above made 4 requests, so an unchanged total shows that the cancelled pick
    // added none.
    EXPECT_EQ(requests(kHeadUpload).size(), 4U);
    tap("btnCancle");
    advance(0.5F);
    EXPECT_EQ(find("photoPanel"), nullptr);
}

TEST_F(SelfSettingViewTest, LooksFinishedInBothLanguages) {
    saveScreen("Profile_en");
    tapAt(find("btn_head")->worldBox().centre());
    advance(0.5F);
    saveScreen("ProfilePicture_en");
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // The open editor was built in English. It is left and MainView is opened again, so that the
    // views on the way back to the editor are made in Chinese.
    views().Back(ViewManager::Default, 0);
    settle();
    openAsRoot("MainView");
    tap("chb_me");
    tap("btnUserInfo");
    settle();
    EXPECT_EQ(dynamic_cast<Text*>(find("tfTtile"))->string(), "编辑资料");
    saveScreen("Profile_zh");
    tapAt(find("btn_head")->worldBox().centre());
    advance(0.5F);
    saveScreen("ProfilePicture_zh");
}

}  // namespace
}  // namespace zavolo
