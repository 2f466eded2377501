#include "hall/ui/account/SelfSettingView.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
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
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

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

bool SelfSettingView::init() {
    if (!initForm(kLayout, text("EditData")))
        return false;

    child<Text>(m_scroll, "txt_head_and_nickname")->setString(text("MeNickName"));
    child<Text>(m_scroll, "txt_gender")->setString(text("MeGender"));
    child<Text>(m_scroll, "txt_signature")->setString(text("MeAutograph"));
    placeHead();
    showFields();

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

// The fields start from the user's nickname and signature.
void SelfSettingView::showFields() {
    if (!bindFields())
        return;
    m_name->setPlaceholder(text("CompleteInfoMessage1"));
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
    if (!closePhotoView())
        showPhotoView(SettingPhotoView::create([this] { removeSettingPhotoViewFun(); }, SettingPhotoView::UserHead));
}

void SelfSettingView::onClickPhoto() {
    if (m_backPictures.size() >= kMostBackPictures)
        return;
    if (!closePhotoView())
        showPhotoView(SettingPhotoView::create([this] { removeSettingPhotoViewFun(); }, SettingPhotoView::UserBack));
}

void SelfSettingView::onClickBackPict(int pictID, const std::string& path) {
    if (!closeBackView())
        showBackView(SettingBackView::create([this] { removeSettingBackViewFun(); }, pictID, me().getUserID(), path,
                                             SettingBackView::UserBack));
}

void SelfSettingView::reflashSelfHead() {
    if (m_head)
        m_head->updateIcon(myHead());
}

}  // namespace zavolo
