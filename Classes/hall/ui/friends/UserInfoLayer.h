#pragma once

#include <vector>

#include "core/view/OnTopTasks.h"
#include "core/view/ViewBase.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/ui/friends/FriendRequestSlot.h"

namespace engine {
class Button;
class Payload;
class ScrollView;
}  // namespace engine

namespace zavolo {

class IconView;
class MenuItemWord;

// "UserInfoLayer", another player's profile: picture, name, gender, chips and signature, the clubs the player
// belongs to, and one action at the bottom. For a friend the action opens the conversation, and "Delete" in the
// title bar ends the friendship after a confirmation; for anyone else it opens the friend request screen over the
// profile, or accepts the player's waiting request when the opener says one waits ("AddFriend"). A club opens its
// detail screen.
//
// It opens with a friendLayerInfo and asks the server for the player's details itself; it shows only answers about
// the player it shows. Entered again for the same player (back from the conversation) it stays as it was; entered
// for another player it forgets everything of the one before. A friend's deletion closes it only when the removed
// friend is the shown player, once it is the top view again. GL thread only.
class UserInfoLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/UserInfoLayer.csb";
    static constexpr const char* kClubRowName = "club_row";
    // The origin of a profile opened from a friend request that still waits for an answer.
    static constexpr const char* kWaitingRequest = "AddFriend";
    static constexpr const char* kWomanPicture = "res/ui/common/ico_info_gender_woman@2x.png";
    static constexpr const char* kManPicture = "res/ui/common/ico_info_gender_man@2x.png";

    static UserInfoLayer* create();

    UserInfoLayer();
    ~UserInfoLayer() override;

    bool init() override;
    void onEnter() override;

    int shownUserID() const { return m_shownID; }
    bool isFriend() const { return m_isFriend; }
    const FriendRequestSlot& requestSlot() const { return m_request; }

private:
    bool bindWidgets();
    void bindTopBar(Node& bar);
    bool takeOpeningData();
    void showUser(int userID);
    void forgetShownUser();
    void showHeadPicture();

    void initFromUserInfo(const Payload& payload);
    void callbackClubInfo(const Payload& payload);
    void callBackAddFriend(const Payload& payload);
    void callbackDelFriend(const Payload& payload);

    void showSignature(const std::string& signature);
    void showScore(long long score);
    void showAction();
    // Sizes the scroll content for the header and `rows` rows below it, and puts the header at its top.
    void layOutContent(float rows, float extra);
    float clubRowHeight() const;
    void addClubRow(const wire::CMD_SC_GetFriendClubListBack& club, float& cursor);
    void removeClubRows();

    void onClickSendMsg();
    void onClickDelFriend();
    void openConversation();

    bool m_isFriend = false;
    Node* m_root = nullptr;
    ScrollView* m_scroll = nullptr;
    Button* m_sendMsg = nullptr;
    Button* m_userInfo = nullptr;
    Node* m_clubsHeader = nullptr;
    MenuItemWord* m_backWord = nullptr;
    MenuItemWord* m_deleteWord = nullptr;
    IconView* m_head = nullptr;
    std::vector<Node*> m_clubRows;
    wire::CMD_SC_GetFriendInfoBack m_user{};
    FriendRequestSlot m_request{*this};
    RefPtr<friendLayerInfo> m_info;
    int m_shownID = 0;
    // Where the layout starts the signature, for one as wide as its label.
    float m_signatureX = 0;
    // The player whose details came last, whoever asked: the club list that follows them is that player's.
    int m_lastDetailsID = 0;
    OnTopTasks m_onTop{*this};
};

}  // namespace zavolo
