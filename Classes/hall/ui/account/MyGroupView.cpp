#include "hall/ui/account/MyGroupView.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "net/pictures/IconView.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallMessages.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kScrollSlack = 150;
constexpr float kSeconds = 0.35F;

UserData& me() {
    return *UserData::getInstance();
}

IconView::IconData myHead() {
    return {.id = me().getUserID(), .type = IconTypeUser};
}

}  // namespace

MyGroupView* MyGroupView::create() {
    return make<MyGroupView>();
}

MyGroupView::~MyGroupView() = default;

bool MyGroupView::init() {
    if (!Layer::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);

    if (Node* bar = child<Node>(m_root, "imgTopBack")) {
        TopBar(*bar, TopBar::kSocialNames).setTitle(text("TabMe"));
        if (auto* edit = child<Button>(bar, "btnSettingSelf"))
            edit->onClick(onClickUserInfo);
    }
    m_scroll = child<ScrollView>(m_root, "primaryScroll");
    auto* profile = child<Button>(m_scroll, "btnUserInfo");
    auto* functions = child<Node>(m_scroll, "imgFunBack");
    if (!profile || !functions)
        return false;
    bindProfile(*profile);
    bindFunctions(*functions);
    placePanels(*profile, *functions);

    initItemList();
    observeTheUser();
    SendHallMsg::sendUserDailyReward();
    return true;
}

// The profile panel opens the profile editor; the avatar takes the place and size of the layout's picture.
void MyGroupView::bindProfile(Node& panel) {
    static_cast<Button&>(panel).onClick(onClickUserInfo);
    m_name = child<Text>(panel, "tfName");
    m_gender = child<ImageView>(panel, "imgGender");
    m_signature = child<Text>(panel, "tfIntroduce");
    if (m_signature)
        m_signatureX = m_signature->position().x;
    m_diamond = child<Text>(panel, "tfDiamond");
    m_score = child<Text>(panel, "tfFunCount");

    auto* place = child<ImageView>(panel, "imgHead");
    m_head = IconView::create(myHead());
    if (place && m_head) {
        place->setVisible(false);
        m_head->setScale(place->contentSize().width / m_head->contentSize().width,
                         place->contentSize().height / m_head->contentSize().height);
        m_head->setPosition(place->position());
        panel.addChild(m_head, place->z());
    }
    setDiamondCallBack();
    setScoreCallBack();
}

void MyGroupView::bindFunctions(Node& panel) {
    if (auto* shop = child<Button>(panel, "btnShop")) {
        shop->onClick(onClickShop);
        child<Text>(shop, "tfShop")->setString(text("MallBtn"));
    }
    m_dailyReward = child<Button>(panel, "btnDailyReward");
    if (m_dailyReward) {
        m_dailyReward->onClick(onClickDailyReward);
        child<Text>(m_dailyReward, "tfDailyReward")->setString(text("MeReward"));
    }
    if (auto* settings = child<Button>(panel, "btnSetting")) {
        settings->onClick(onClickSetting);
        child<Text>(settings, "tfFunb")->setString(text("MeSetup"));
    }
}

// The profile on top and the functions right under it; the content fills the scroll view at least.
void MyGroupView::placePanels(Node& profile, Node& functions) {
    const float profileHeight = profile.contentSize().height;
    const float functionsHeight = functions.contentSize().height;
    const Size view = m_scroll->contentSize();
    const float height = std::max(profileHeight + functionsHeight + kScrollSlack, view.height);
    m_scroll->setInnerContainerSize({view.width, height});
    profile.setPosition(0, height - profileHeight);
    functions.setPosition(0, height - profileHeight - functionsHeight);
    m_scroll->jumpToTop();
}

void MyGroupView::observeTheUser() {
    observe(note::kUserInfoSettingUpdate, [this] { initItemList(); });
    observe(note::kUserInfoScoreUpdate, [this] { setScoreCallBack(); });
    observe(note::kUserInfoDiamondUpdate, [this] { setDiamondCallBack(); });
    observe(note::kDailyRewardStateUpdate, [this] { dailyRewardStateCallBack(); });
    observe(note::kDailyRewardObtainUpdate, [this](const Payload& payload) { dailyRewardObtainCallBack(payload); });
    observe(note::kUserInfoFaceUpdate, [this] { refreshSelfHead(); });
}

void MyGroupView::initItemList() {
    // On one line: a long name, or one with tabs, would wrap over the signature. The cut may end with the character
    // that reached the limit, so it is made a character short of the label's width.
    if (m_name)
        m_name->setString(Util::getStrWithWidthLimit(me().getUserName(), m_name->fontName(), m_name->fontSize(),
                                                     m_name->contentSize().width - m_name->fontSize()));
    if (m_gender) {
        m_gender->setPicture(me().getGender() == 0 ? kWomanPicture : kManPicture);
        logInfo("************ MyGroupView  setting self call back gender = {}", me().getGender());
    }
    if (m_signature) {
        const std::string signature = me().getSignature();
        const std::string shown = signature.empty() ? text("DefaultSignatureTXT") : signature;
        centreSignature(shown);
        // On the label's one line: a wider signature would wrap below it, over the balances.
        m_signature->setString(Util::getStrFittingWidth(*m_signature, shown));
    }
}

// A signature narrower than its label stands centred on the tab. A wider one starts where the layout put the label,
// not where an earlier, shorter one was centred, which would push its end off the tab.
void MyGroupView::centreSignature(const std::string& signature) {
    const float width =
        Util::getUTF8StringWidth(signature.c_str(), m_signature->fontName().c_str(), m_signature->fontSize());
    const float x = m_signature->contentSize().width > width ? (contentSize().width - width) / 2 : m_signatureX;
    m_signature->setPosition(x, m_signature->position().y);
}

void MyGroupView::setScoreCallBack() {
    if (m_score)
        m_score->setString(formatText("%d", me().getScore()));
}

void MyGroupView::setDiamondCallBack() {
    if (m_diamond)
        m_diamond->setString(formatText("%d", me().getDiamond()));
}

void MyGroupView::refreshSelfHead() {
    if (m_head)
        m_head->updateIcon(myHead());
}

void MyGroupView::dailyRewardStateCallBack() {
    if (m_dailyReward)
        m_dailyReward->setNormalPicture(me().getDailyRewardState() ? kRewardClaimablePicture : kRewardClaimedPicture);
}

void MyGroupView::dailyRewardObtainCallBack(const Payload& payload) {
    const auto reward = payload.record<wire::DailyRewardClaimed>();
    if (reward && reward->amount != 0)
        MessageBox::Show(formatText(text("MeRewardSuccessfully"), static_cast<int>(reward->amount)));
}

void MyGroupView::onClickUserInfo() {
    ViewManager::getInstance()->GotoView("SelfSettingView", ViewManager::MoveInFromBottom, kSeconds);
}

void MyGroupView::onClickShop() {
    ViewManager::getInstance()->GotoView("ShopExchangeLayer", ViewManager::Default, kSeconds);
}

void MyGroupView::onClickSetting() {
    ViewManager::getInstance()->GotoView("SettingView", ViewManager::Default, kSeconds);
}

// Claims today's reward while it is there to claim; a second tap before the answer claims again.
void MyGroupView::onClickDailyReward() {
    if (me().getDailyRewardState())
        SendHallMsg::sendObtainDailyReward();
    else
        MessageBox::Show(text("MeRewardCollected"));
}

}  // namespace zavolo
