#include "hall/ui/account/SelfSettingView.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "engine/action/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/ui/account/SettingBackView.h"
#include "hall/ui/account/SettingPhotoView.h"
#include "net/pictures/IconView.h"
#include "platform/GamePlugin.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr int kTopBarZ = 2;
constexpr int kHeadZ = 3;
constexpr int kHeadFrameZ = 4;
constexpr int kMale = 1;
constexpr int kFemale = 0;

UserData& me() {
    return *UserData::getInstance();
}

IconView::IconData myHead() {
    return {.id = me().getUserID(), .type = IconTypeUser};
}

}  // namespace

SelfSettingView* SelfSettingView::create() {
    return make<SelfSettingView>();
}

SelfSettingView::~SelfSettingView() {
    GamePlugin::getInstance()->removeBoardCallBack(kNameKey);
    GamePlugin::getInstance()->removeBoardCallBack(kSignatureKey);
}

bool SelfSettingView::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);

    Node* bar = child<Node>(m_root, "imgTopBack");
    m_scroll = child<ScrollView>(m_root, "ScrollSetting");
    if (!bar || !m_scroll)
        return false;
    bar->setZ(kTopBarZ);
    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("EditData"));
    top.addBackWord();
    top.addActionWord(text("Save"), [this] { onClickSave(); });
    m_scroll->setScrollBarEnabled(false);

    child<Text>(m_scroll, "txt_head_and_nickname")->setString(text("MeNickName"));
    child<Text>(m_scroll, "txt_gender")->setString(text("MeGender"));
    child<Text>(m_scroll, "txt_signature")->setString(text("MeAutograph"));
    placeHead();
    bindFields();

    m_gender = child<Text>(m_scroll, "tfGender");
    m_genderBox = child<CheckBox>(m_scroll, "cBoxGender");
    if (m_genderBox)
        m_genderBox->onSelect([this](bool female) { showGender(female); });
    showGender(me().getGender() != kMale);
    return true;
}

// The user's own picture takes the place and size of the hidden head button, under the layout's round frame.
void SelfSettingView::placeHead() {
    if (Node* frame = child<Node>(m_scroll, "img_head_ico"))
        frame->setZ(kHeadFrameZ);
    auto* place = child<Button>(m_scroll, "btn_head");
    m_head = IconView::create(myHead());
    if (!place || !m_head)
        return;
    place->setVisible(false);
    m_head->setScale(place->contentSize().width / m_head->contentSize().width,
                     place->contentSize().height / m_head->contentSize().height);
    m_head->setPosition(place->position());
    m_head->setTouchEnabled(true);
    m_head->onClick([this] { onClickHead(); });
    m_scroll->addChild(m_head, kHeadZ);
}

// Each field names its keyboard key when it gets the keyboard, so that the form makes room for that field.
void SelfSettingView::bindFields() {
    m_name = child<TextField>(m_scroll, "editName");
    m_introduce = child<TextField>(m_scroll, "editIntroduce");
    if (!m_name || !m_introduce)
        return;
    m_name->setPlaceholder(text("CompleteInfoMessage1"));
    for (auto [field, key] : {std::pair{m_name, kNameKey}, std::pair{m_introduce, kSignatureKey}}) {
        field->onEvent([key](TextFieldEvent event) {
            if (event == TextFieldEvent::Attach)
                GamePlugin::getInstance()->setCurrentBoardKey(key);
        });
        GamePlugin::getInstance()->addBoardCallBack(key,
                                                    guarded([this](bool visible, int height, const std::string& name) {
                                                        didSoftKeyBoardCallBackByKey(visible, height, name);
                                                    }));
    }
    m_name->setString(me().getUserName());
    m_introduce->setString(me().getSignature());
}

void SelfSettingView::showGender(bool female) {
    if (m_genderBox)
        m_genderBox->setSelected(female);
    if (m_gender)
        m_gender->setString(text(female ? "Female" : "Male"));
}

void SelfSettingView::onEnter() {
    ViewBase::onEnter();
    observe(note::kUserInfoSettingUpdate, [] { TopBar::goBack(); });
    observe(note::kUserInfoFaceUpdate, [this] { reflashSelfHead(); });
}

void SelfSettingView::onExit() {
    stopObservingAll();
    ViewBase::onExit();
    didSoftKeyBoardCallBackByKey(false, 0, "");
}

void SelfSettingView::didSoftKeyBoardCallBackByKey(bool visible, int height, const std::string& key) {
    float target = 0;
    const char* background = key == kNameKey ? "img_name_bg" : key == kSignatureKey ? "img_signature_bg" : nullptr;
    if (background) {
        if (Node* field = child<Node>(m_scroll, background))
            target = field->parent()->toWorld(field->position()).y;
    }
    const float offset = visible ? m_scroll->position().y + static_cast<float>(height) - target : 0;
    m_scroll->stopAllActions();
    m_scroll->runAction(actions::sineOut(actions::moveTo(kKeyboardSeconds, {m_scroll->position().x, offset})));
}

// The server keeps what it is sent, also when nothing changed; its confirmation takes the screen back.
void SelfSettingView::onClickSave() {
    removeSettingPhotoViewFun();
    removeSettingBackViewFun();
    if (m_name->string().empty()) {
        MessageBox::Show(text("SelfSettingMessage1"));
        return;
    }
    const int gender = m_genderBox && m_genderBox->isSelected() ? kFemale : kMale;
    SendHallMsg::sendUserInfoSetting(me().getUserID(), gender, Util::getStrWithCountLimit(m_name->string(), kNameBytes),
                                     Util::getStrWithCountLimit(m_introduce->string(), kSignatureBytes));
}

void SelfSettingView::onClickHead() {
    if (m_photoView) {
        removeSettingPhotoViewFun();
        return;
    }
    m_photoView = SettingPhotoView::create([this] { removeSettingPhotoViewFun(); }, SettingPhotoView::UserHead);
    if (m_photoView)
        addChild(m_photoView);
}

void SelfSettingView::onClickPhoto() {
    if (m_backPictures.size() >= kMostBackPictures)
        return;
    if (m_photoView) {
        removeSettingPhotoViewFun();
        return;
    }
    m_photoView = SettingPhotoView::create([this] { removeSettingPhotoViewFun(); }, SettingPhotoView::UserBack);
    if (m_photoView)
        addChild(m_photoView);
}

void SelfSettingView::onClickBackPict(int pictID, const std::string& path) {
    if (m_backView) {
        removeSettingBackViewFun();
        return;
    }
    m_backView = SettingBackView::create([this] { removeSettingBackViewFun(); }, pictID, me().getUserID(), path,
                                         SettingBackView::UserBack);
    if (m_backView)
        addChild(m_backView);
}

void SelfSettingView::reflashSelfHead() {
    if (m_head)
        m_head->updateIcon(myHead());
}

void SelfSettingView::removeSettingPhotoViewFun() {
    if (!m_photoView)
        return;
    m_photoView->removeFromParent();
    m_photoView = nullptr;
}

void SelfSettingView::removeSettingBackViewFun() {
    if (!m_backView)
        return;
    m_backView->removeFromParent();
    m_backView = nullptr;
}

}  // namespace zavolo
