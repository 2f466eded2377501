#pragma once

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace engine {
class Button;
class ImageView;
class ScrollView;
class Text;
}  // namespace engine

namespace zavolo {

class IconView;

// The hall's "Me" tab: the signed-in user's picture, nickname, gender mark, signature and balances, with the ways
// to the profile editor, the shop, the daily reward and the settings. Every value is read from UserData when it is
// shown, and shown again when the user data announces a change, for as long as the tab lives, which is as long as
// the hall. Building it asks the server whether today's reward is still to be claimed. GL thread only.
class MyGroupView : public Layer {
public:
    static constexpr const char* kLayout = "res/FriendLayer.csb";
    static constexpr const char* kRewardClaimablePicture = "res/common/myclub/dailyRewardIcon2.png";
    static constexpr const char* kRewardClaimedPicture = "res/common/myclub/dailyRewardIcon.png";
    static constexpr const char* kWomanPicture = "res/ui/common/ico_info_gender_woman@2x.png";
    static constexpr const char* kManPicture = "res/ui/common/ico_info_gender_man@2x.png";

    static MyGroupView* create();

    MyGroupView() = default;
    ~MyGroupView() override;

    bool init() override;

private:
    void bindProfile(Node& panel);
    void bindFunctions(Node& panel);
    void placePanels(Node& profile, Node& functions);
    void observeTheUser();

    void initItemList();
    void centreSignature(const std::string& signature);
    void setScoreCallBack();
    void setDiamondCallBack();
    void refreshSelfHead();
    void dailyRewardStateCallBack();
    void dailyRewardObtainCallBack(const Payload& payload);

    static void onClickUserInfo();
    static void onClickShop();
    static void onClickSetting();
    static void onClickDailyReward();

    Node* m_root = nullptr;
    ScrollView* m_scroll = nullptr;
    IconView* m_head = nullptr;
    Text* m_name = nullptr;
    ImageView* m_gender = nullptr;
    Text* m_signature = nullptr;
    float m_signatureX = 0;
    Text* m_diamond = nullptr;
    Text* m_score = nullptr;
    Button* m_dailyReward = nullptr;
};

}  // namespace zavolo
