/*
 * Fills one card from the player handed to show() and moves it in and out with a pop-up animation.
 * delayInit() wires the buttons once; their handlers read m_chair and m_userID when tapped, so
 * they act on the player shown last. Each way through actionShow() and actionHidden() ends in
 * actionFinished(), directly or when the animation is over.
 */
#include "table/panels/UIUserInfo.h"

#include "core/view/PanelAnimations.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "net/pictures/IconView.h"
#include "protocol/hall/SendHallMsg.h"
#include "table/panels/PanelRows.h"
#include "table/panels/PanelText.h"

namespace zavolo {
namespace {

// The widest the nickname runs before the close button.
constexpr float kNameWidth = 240;

}  // namespace

UIUserInfo* UIUserInfo::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* card = make<UIUserInfo>();
    if (card)
        card->initRootNode(layout);
    return card;
}

void UIUserInfo::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    m_card = child<Layout>(root, "ly_content");
    m_close = child<Button>(m_card, "btn_close");
    m_replay = child<Button>(m_card, "btn_replay_voice");
    m_addFriend = child<Button>(m_card, "btn_add_friend");
    auto* place = child<ImageView>(m_card, "img_user");
    m_nickname = child<Text>(m_card, "txt_user");
    m_gender = child<ImageView>(m_card, "img_gender");
    if (place && m_card) {
        // The layout's picture only marks the place: it is hidden, and the avatar built from it is
        // drawn instead.
        place->setVisible(false);
        m_avatar = panel_rows::avatarAt(*place);
        m_card->addChild(m_avatar);
    }
    if (m_close)
        m_close->onClick([this] { hidden(); });
    if (m_replay) {
        m_replay->onClick([this] {
            if (m_playLastSound)
                m_playLastSound(m_chair);
        });
    }
    if (m_addFriend) {
        m_addFriend->onClick([this] {
            // Disabled before the request goes out, so a second tap sends nothing; the next
            // actionShow() decides anew whether the button is offered.
            m_addFriend->setEnabled(false);
            SendHallMsg::sendApplyAddFriendReq(UserData::getInstance()->getUserID(), m_userID, "");
        });
    }
    root->setPosition(-root->contentSize().width, 0);
}

void UIUserInfo::actionShow(void* data) {
    const auto* player = static_cast<const UserInfoData*>(data);
    if (!player || !m_card) {
        actionFinished();
        return;
    }
    // Copied, because the buttons need these values after `data` may be gone.
    m_chair = player->chair;
    m_userID = player->userID;
    m_name = player->nickname;
    if (m_addFriend)
        m_addFriend->setEnabled(!ContactsDataManager::getInstance()->changeIsFriend(m_userID));
    if (m_nickname)
        panel_text::showWithin(*m_nickname, m_name, kNameWidth);
    if (m_gender)
        m_gender->setPicture(player->gender != 0 ? kManPicture : kWomanPicture);
    if (m_avatar) {
        m_avatar->updateIcon({.id = m_userID, .type = IconTypeUser, .path = ""});
        m_avatar->setVisible(true);
    }
    if (m_close)
        m_close->setVisible(true);
    // The root needs no check here: delayInit() looks for m_card only when there is a root.
    PopUpAnimation::open(*getRootLayout(), *m_card, [this] { actionFinished(); });
}

void UIUserInfo::actionHidden() {
    if (!m_card) {
        actionFinished();
        return;
    }
    if (m_avatar)
        m_avatar->setVisible(false);
    if (m_close) {
        m_close->setVisible(false);
        // A second tap during the animation would call hidden() again, so the button stays
        // disabled until the card is closed.
        m_close->setEnabled(false);
    }
    PopUpAnimation::close(*getRootLayout(), *m_card, [this] {
        if (m_close)
            m_close->setEnabled(true);
        actionFinished();
    });
}

}  // namespace zavolo
