#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/view/MessageBox.h"
#include "core/view/OnTopTasks.h"
#include "core/view/ViewBase.h"
#include "hall/data/clubs/ClubMessages.h"

namespace engine {
class Button;
class CheckBox;
class PageView;
class ScrollView;
class Text;
}  // namespace engine

namespace zavolo {

class ClubVerificationLayer;
class IconView;
class RedSign;
class ViewData;
class clubBaseInfo;
class clubMemberHeadItem;
class clubMemberInfo;

// "ClubInfoLayer", one club as the viewer stands to it, opened with a `clubBaseInfo`. A club of the viewer's own
// ("MyClub") is asked for whole: its members' strip, card number, alert and (for the founder) member-verification
// switches, the row that clears the club's chat history and the button that leaves it, and for the owner the
// membership-request mail with its badge and the Edit word. Any other club is asked for in short, with a button that
// asks to join or, for a member, enters the club's chat. Over both: the club's pictures, one page each, its icon,
// name, member count, founder, introduction and creation time.
//
// Named again while it lies on the view stack, it drops what it built for the club before and shows the new one;
// revealed by Back it keeps what it shows. After the viewer left or was removed from the club, it goes back as soon
// as it is the top view. GL thread only.
class ClubInfoLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/ClubInfoLayer.csb";
    static constexpr const char* kBaseItemLayout = "res/clubInfoBaseItem.csb";
    static constexpr const char* kSwitchLayout = "res/PowerControl.csb";
    static constexpr const char* kClubStencil = "res/ui/common/club_ico@2x.png";
    static constexpr const char* kPlaceholderPicture = "res/ui/main/club_photo_temp@2x.png";
    static constexpr const char* kLeaveUp = "res/common/delete_up.png";
    static constexpr const char* kLeaveDown = "res/common/delete_down.png";
    static constexpr const char* kEnterUp = "res/common/reqEnter_up.png";
    static constexpr const char* kEnterDown = "res/common/reqEnter_down.png";
    static constexpr const char* kPlaceholderName = "default";
    static constexpr const char* kOwnClub = "MyClub";
    static constexpr float kSeconds = 0.35F;
    static constexpr float kErrorBackDelay = 0.2F;
    static constexpr float kContentMargin = 100;
    static constexpr int kFirstMembers = 10;
    static constexpr int kMostHeads = 5;
    static constexpr float kFirstHeadX = 190;
    static constexpr float kHeadY = 25;
    static constexpr float kHeadGap = 10;
    static constexpr float kIndicatorSpacing = 32;
    static constexpr float kIndicatorY = 5;
    static constexpr float kIndicatorHiddenY = 1000;

    // What the bottom button does.
    // The mode of the action button; the server may name others, for which the button does nothing.
    enum Action : int { AskToJoin = 0, EnterChat = 1, LeaveClub = 2 };

    static ClubInfoLayer* create();

    ~ClubInfoLayer() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    int clubID() const { return m_clubID; }
    Action action() const { return m_action; }
    const std::optional<wire::CMD_SC_GetClubInfoBack>& fullRecord() const { return m_full; }
    const std::optional<wire::CMD_SC_GetClubSimpleInfoBack>& shortRecord() const { return m_short; }
    const clubMemberInfo* members() const { return m_members.get(); }
    const std::vector<clubMemberHeadItem*>& heads() const { return m_heads; }
    const std::vector<Button*>& pictures() const { return m_pictures; }
    PageView* pager() const { return m_pager; }
    ScrollView* scroll() const { return m_scroll; }
    ClubVerificationLayer* verification() const { return m_verification; }
    RedSign* mailBadge() const { return m_badge; }

private:
    // The payload, the records, the views and the action button (ClubInfoLayer.cpp).
    void takePayload(clubBaseInfo* club);
    void dropClub();
    void observeClub();
    void initClubInfoAllCallBack(const Payload& payload);
    void initClubInfoSimpleCallBack(const Payload& payload);
    void showClubLine(const std::string& name, int count, int limit);
    void showClubName(const std::string& name);
    void initListForSelf();
    void initListForOther();
    // The founder's head and mark in the founder's row, or the name alone in their place.
    void showFounderHead(bool shown);
    void refreshLayout();
    void initInstroductInfo(std::string introduction);
    void onClickRequestJoin();
    void askToJoin();
    void enterChat();
    void confirmLeave();
    void ConfirmDeleteClub(MessageBox::MessageBoxResult result);
    void removeVerification();
    void initClubBeloneCallBack(const Payload& payload);
    void initAdoptVerificationCallBack(const Payload& payload);
    void initClubDelCallBack(const Payload& payload);
    void initDelMemberCallBack(const Payload& payload);
    void passiveQuitClubInfo();
    void whileShowing(std::function<void()> task);
    void initClubSettingCallBack(const Payload& payload);
    void onRelationshipError(const Payload& payload);
    void refreshClubIcon(const Payload& payload);
    void returnToBack();
    // The held record's club id, count and limit: the full record's when there is one, else the short one's.
    bool holdsRecord() const { return m_full || m_short; }
    int heldClubID() const;
    WireInt* heldMemberCount();
    int heldMemberLimit() const;

    // The member strip (ClubInfoMembers.cpp).
    void initMemberSetup();
    void initClubMemberCallBack(const Payload& payload);
    bool listMember(const wire::CMD_SC_GetClubMemberInfoBack& member);
    void addMemberCallBack(const Payload& payload);
    void delMemberCallBack(int userID);
    void initMemberInfo();
    void addHead(const wire::CMD_SC_GetClubMemberInfoBack& member);
    void refreshMemberPos();
    void cleanMemberInfo();
    void showMemberCount();
    void onClickMember();

    // The member and owner controls (ClubInfoControls.cpp).
    void initControls();
    void initOwnerControls();
    void cleanOwnerControls();
    void onClickNoticeNew(bool selected);
    void onClickNewMemberNotice(bool selected);
    void onNewMemberVerificationCallBack(const Payload& payload);
    void onClickDeleteRecord();
    void onClickMail();
    void onRefreshMsgBack(const Payload& payload);
    void onClickEdit();

    // The picture pager (ClubInfoPictures.cpp).
    void initPager();
    void loadPictures();
    void cleanPictures();
    void reflashBackGroup();
    void addBackPict(int pictID, const std::string& path);
    void addBackPictCallBack(const Payload& payload);
    void delBackPictCallBack(const Payload& payload);
    Node* makePicturePage(int tag, const std::string& picture, Button** button);
    void placeIndicator();

    Node* m_root = nullptr;
    Node* m_bar = nullptr;
    ScrollView* m_scroll = nullptr;
    PageView* m_pager = nullptr;
    Button* m_baseItem = nullptr;
    Node* m_creater = nullptr;
    Button* m_memberRow = nullptr;
    Node* m_introduce = nullptr;
    Text* m_introduceInfo = nullptr;
    Node* m_card = nullptr;
    Node* m_alertRow = nullptr;
    CheckBox* m_alertSwitch = nullptr;
    Node* m_verifyRow = nullptr;
    CheckBox* m_verifySwitch = nullptr;
    Button* m_deleteRecord = nullptr;
    Text* m_createTime = nullptr;
    Button* m_actionButton = nullptr;
    Text* m_actionLabel = nullptr;
    Button* m_mail = nullptr;
    Node* m_dots = nullptr;
    Node* m_editMenu = nullptr;
    IconView* m_clubIcon = nullptr;
    clubMemberHeadItem* m_createrHead = nullptr;
    Node* m_createrPlace = nullptr;
    Node* m_createrMark = nullptr;
    Text* m_createrName = nullptr;
    float m_createrNameX = 0;
    RedSign* m_badge = nullptr;
    ClubVerificationLayer* m_verification = nullptr;

    RefPtr<clubBaseInfo> m_club;
    int m_clubID = 0;
    bool m_observing = false;
    std::optional<wire::CMD_SC_GetClubInfoBack> m_full;
    std::optional<wire::CMD_SC_GetClubSimpleInfoBack> m_short;
    bool m_memberView = false;
    Action m_action = AskToJoin;
    RefPtr<clubMemberInfo> m_members;
    std::vector<clubMemberHeadItem*> m_heads;
    std::vector<Button*> m_pictures;
    bool m_entered = false;
    bool m_relationError = false;
    bool m_leaving = false;
    OnTopTasks m_onTop{*this};
};

}  // namespace zavolo
