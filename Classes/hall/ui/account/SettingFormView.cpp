#include "hall/ui/account/SettingFormView.h"

#include <utility>

#include "core/Languages.h"
#include "core/view/TopBar.h"
#include "engine/action/Action.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "hall/ui/account/SettingBackView.h"
#include "hall/ui/account/SettingPhotoView.h"
#include "platform/GamePlugin.h"

namespace zavolo {
namespace {

constexpr int kTopBarZ = 2;

}  // namespace

SettingFormView::~SettingFormView() {
    GamePlugin::getInstance()->removeBoardCallBack(m_nameKey);
    GamePlugin::getInstance()->removeBoardCallBack(m_introduceKey);
}

bool SettingFormView::initForm(const char* layout, const std::string& title) {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(layout);
    if (!m_root)
        return false;
    addChild(m_root);

    Node* bar = child<Node>(m_root, "imgTopBack");
    m_scroll = child<ScrollView>(m_root, "ScrollSetting");
    if (!bar || !m_scroll)
        return false;
    bar->setZ(kTopBarZ);
    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(title);
    top.addBackWord();
    top.addActionWord(text("Save"), [this] { onClickSave(); });
    m_scroll->setScrollBarEnabled(false);
    return true;
}

bool SettingFormView::bindFields() {
    m_name = child<TextField>(m_scroll, "editName");
    m_introduce = child<TextField>(m_scroll, "editIntroduce");
    if (!m_name || !m_introduce)
        return false;
    for (auto [field, key] : {std::pair{m_name, m_nameKey}, std::pair{m_introduce, m_introduceKey}}) {
        field->onEvent([key](TextFieldEvent event) {
            if (event == TextFieldEvent::Attach)
                GamePlugin::getInstance()->setCurrentBoardKey(key);
        });
        GamePlugin::getInstance()->addBoardCallBack(key,
                                                    guarded([this](bool visible, int height, const std::string& name) {
                                                        didSoftKeyBoardCallBackByKey(visible, height, name);
                                                    }));
    }
    return true;
}

void SettingFormView::didSoftKeyBoardCallBackByKey(bool visible, int height, const std::string& key) {
    float target = 0;
    const char* background = key == m_nameKey ? "img_name_bg" : key == m_introduceKey ? "img_signature_bg" : nullptr;
    if (background) {
        if (Node* field = child<Node>(m_scroll, background))
            target = field->parent()->toWorld(field->position()).y;
    }
    const float offset =
        GamePlugin::covers(visible, height) ? m_scroll->position().y + static_cast<float>(height) - target : 0;
    logInfo("didIntroduceKeyBoardCallBack  initPosY = {}, height = {}, moveY = {}", target, height, offset);
    m_scroll->stopAllActions();
    m_scroll->runAction(actions::sineOut(actions::moveTo(kKeyboardSeconds, {m_scroll->position().x, offset})));
}

bool SettingFormView::closePhotoView() {
    if (!m_photoView)
        return false;
    removeSettingPhotoViewFun();
    return true;
}

void SettingFormView::showPhotoView(SettingPhotoView* view) {
    m_photoView = view;
    if (m_photoView)
        addChild(m_photoView);
}

bool SettingFormView::closeBackView() {
    if (!m_backView)
        return false;
    removeSettingBackViewFun();
    return true;
}

void SettingFormView::showBackView(SettingBackView* view) {
    m_backView = view;
    if (m_backView)
        addChild(m_backView);
}

void SettingFormView::removeSettingPhotoViewFun() {
    if (!m_photoView)
        return;
    m_photoView->removeFromParent();
    m_photoView = nullptr;
}

void SettingFormView::removeSettingBackViewFun() {
    if (!m_backView)
        return;
    m_backView->removeFromParent();
    m_backView = nullptr;
}

}  // namespace zavolo
