/*
 * Builds the creator's dialog from its layout, puts a real on/off switch where the layout has a
 * picture, and turns flips and clicks into messages to the server. The set-up fills m_content,
 * which opening and closing both animate; without it they play nothing and only call
 * actionFinished, so that the change of state still ends. The table code decides whether anything
 * is sent.
 */
#include "table/panels/UIHostSetting.h"

#include "core/Languages.h"
#include "core/view/OnOffSwitch.h"
#include "core/view/PanelAnimations.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {
namespace {

std::string text(const char* key) {
    return Languages::getInstance()->getStringForKey(key);
}

}  // namespace

UIHostSetting* UIHostSetting::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UIHostSetting>();
    if (!panel)
        return nullptr;
    panel->initRootNode(layout);
    return panel;
}

UIHostSetting::~UIHostSetting() = default;

void UIHostSetting::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    m_content = child<Layout>(root, "ly_content");
    m_closeButton = child<Button>(m_content, "btn_close");
    m_pauseButton = child<Button>(m_content, "btn_pause");
    if (auto* title = child<Text>(m_content, "txt_word_title"))
        title->setString(text("GameMenu2"));
    if (auto* caption = child<Text>(m_content, "txt_word_1"))
        caption->setString(text("ControlTack"));
    if (auto* caption = child<Text>(m_content, "txt_word_2"))
        caption->setString(text("PauseGame"));
    root->setPosition(-root->contentSize().width, 0);
    if (m_closeButton)
        m_closeButton->onClick([this] { hidden(); });
    if (m_pauseButton) {
        m_pauseButton->onClick([this] {
            // Without a table code the click does nothing at all: no message goes out and the
            // dialog stays open.
            if (m_gameCode <= 0)
                return;
            TexasHoldemSender::sendPauseGame(true, m_gameCode);
            hidden();
        });
    }
    buildSwitch();
}

void UIHostSetting::buildSwitch() {
    auto* place = child<ImageView>(m_content, "img_control");
    // When the content or the picture is missing, m_switch stays null and the dialog works without
    // it, which is why opening and closing test it.
    if (!m_content || !place)
        return;
    // The picture only marks the place: the switch takes over its position.
    place->setVisible(false);
    // The track's own marks say on and off.
    m_switch = makeOnOffSwitch();
    m_switch->setPosition(place->position());
    m_switch->onValueChanged([this](bool) { valueChanged(m_switch); });
    m_content->addChild(m_switch);
}

void UIHostSetting::valueChanged(Switch* sender) {
    if (m_switchGuard) {
        m_switchGuard = false;
        return;
    }
    if (sender && m_gameCode > 0)
        TexasHoldemSender::sendSetAutoBuyScore(sender->isOn(), m_gameCode, 0, 0);
}

void UIHostSetting::actionShow(void* data) {
    const auto* bag = static_cast<const ViewData*>(data);
    Layout* root = getRootLayout();
    if (!bag || !root || !m_content) {
        actionFinished();
        return;
    }
    bool control = false;
    bag->getValue("IsControlBuyScore", control);
    if (m_switch) {
        m_switchGuard = true;
        m_switch->setOn(control);
    }
    PopUpAnimation::open(*root, *m_content, [this] { actionFinished(); });
}

void UIHostSetting::actionHidden() {
    Layout* root = getRootLayout();
    if (!root || !m_content) {
        actionFinished();
        return;
    }
    // The button is off while the dialog pops away, so a second click cannot ask for another
    // close. The end of the animation turns it on again for the next showing.
    if (m_closeButton)
        m_closeButton->setEnabled(false);
    // Out of sight only for the length of the animation, and shown again at its end.
    if (m_switch)
        m_switch->setVisible(false);
    PopUpAnimation::close(*root, *m_content, [this] {
        if (m_closeButton)
            m_closeButton->setEnabled(true);
        if (m_switch)
            m_switch->setVisible(true);
        actionFinished();
    });
}

}  // namespace zavolo
