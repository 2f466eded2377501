#include "hall/ui/account/SettingView.h"

#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "protocol/hall/MainMessageController.h"

namespace zavolo {
namespace {

constexpr int kTopBarZ = 2;
constexpr float kSeconds = 0.35F;

void setRowText(Node& row, std::string_view name, const char* key) {
    if (auto* label = child<Text>(&row, name))
        label->setString(text(key));
}

}  // namespace

SettingView* SettingView::create() {
    return make<SettingView>();
}

bool SettingView::init() {
    if (!ViewBase::init())
        return false;
    m_rootNode = loadLayout(kLayout);
    if (!m_rootNode)
        return false;
    addChild(m_rootNode);

    auto* scroll = child<ScrollView>(m_rootNode, "ScrollSetting");
    if (!scroll)
        return false;
    scroll->setScrollBarEnabled(false);

    if (auto* account = child<Button>(scroll, "btnAccout")) {
        account->onClick(onClickAccount);
        setRowText(*account, "tfAccout", "MeCancellation");
    }
    bindSoundRows(*scroll);
    if (Node* shock = child<Node>(scroll, "imgMessageShock"))
        setRowText(*shock, "tfMessageShock", "MeGameshock");
    // Rows that this edition does not offer.
    for (const char* hidden : {"btnScore", "btnReport", "btnAbout"}) {
        if (Node* row = child<Node>(scroll, hidden))
            row->setVisible(false);
    }

    if (Node* bar = child<Node>(m_rootNode, "imgTopBack")) {
        bar->setZ(kTopBarZ);
        TopBar top(*bar, TopBar::kSocialNames);
        top.setTitle(text("MeSetup"));
        top.addBackWord();
    }
    return true;
}

// Each switch shows the state it finds and acts the moment it changes.
void SettingView::bindSoundRows(Node& scroll) {
    if (Node* effects = child<Node>(&scroll, "imgEffect")) {
        setRowText(*effects, "tfEffect", "MeGamesound");
        if (auto* power = child<CheckBox>(effects, "cBoxPower")) {
            power->onSelect([](bool on) { Sounds::getInstance()->setEffectsMute(!on); });
            power->setSelected(!Sounds::getInstance()->isEffectsMute());
        }
    }
    if (Node* notices = child<Node>(&scroll, "imgMessageSound")) {
        setRowText(*notices, "tfMessageSound", "MeChatNoticeSound");
        if (auto* power = child<CheckBox>(notices, "cBoxPower")) {
            power->onSelect(setNoticeSound);
            const bool play = engine::settings().flag(kPlaySoundSetting, true);
            power->setSelected(play);
            UserData::getInstance()->setIsPlayNoticeSound(play);
        }
    }
}

void SettingView::setNoticeSound(bool play) {
    engine::settings().setFlag(kPlaySoundSetting, play);
    UserData::getInstance()->setIsPlayNoticeSound(play);
}

void SettingView::onClickAccount() {
    MessageBox::Show(text("IsLogoutAccount"), "", MessageBox::ButtonsOKCancel, [](MessageBox::MessageBoxResult result) {
        if (result == MessageBox::ResultOK)
            signOut();
    });
}

// The connection closes first, so that the hall's going does not look like a drop to reconnect from.
void SettingView::signOut() {
    MainMessageController::getInstance()->stop();
    ViewManager::getInstance()->GotoView("LoginView", ViewManager::ToRoot, ViewManager::SlideInFromLeft, kSeconds);
}

}  // namespace zavolo
