/*
 * Fills a waiting table's card from its config and turns a press on the start button into a start
 * request. initWithGameCofnig() copies the game's id and code, because onStart() needs them later
 * and the config itself is not kept. The layout's root is required, while a label or button that
 * it lacks is skipped.
 */
#include "hall/ui/lobby/waiting/UIPrepareGame.h"

#include "core/Languages.h"
#include "core/view/Loading.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {

UIPrepareGame* UIPrepareGame::create(GameConfig* config) {
    if (!config)
        return nullptr;
    RefPtr<UIPrepareGame> panel = makeRef<UIPrepareGame>();
    if (!panel->initWithGameCofnig(config))
        return nullptr;
    // The reference held by the RefPtr passes to the autorelease pool, and leak() keeps the RefPtr
    // from releasing it again on return.
    panel->autorelease();
    return panel.leak();
}

bool UIPrepareGame::initWithGameCofnig(GameConfig* config) {
    if (!UIBase::init())
        return false;
    m_gameID = config->getGameID();
    m_gameCode = config->getGameCode();

    auto* root = dynamic_cast<Layout*>(loadLayout(kLayout));
    if (!root)
        return false;
    initRootNode(root);
    addChild(root);
    setContentSize(root->contentSize());
    ownInit();

    if (auto* caption = child<Text>(root, "txt_start"))
        caption->setString(text("WordStart"));
    if (auto* caption = child<Text>(root, "txt_share"))
        caption->setString(text("ShareInviteCode"));

    // Only a Texas Hold'em config has blinds; for another kind the cast gives null and the label
    // keeps the layout's text. Blinds of 5 and 10 read "5/10".
    const auto* table = dynamic_cast<const TexasHoldemConfig*>(config);
    if (auto* blinds = child<Text>(root, "txt_blinds"); blinds && table)
        blinds->setString(std::to_string(table->getSmallBlind()) + "/" + std::to_string(table->getBigBlind()));
    if (auto* time = child<Text>(root, "txt_time"))
        time->setString(std::to_string(config->getGameTime()) + text("WordMinute"));
    if (auto* code = child<Text>(root, "txt_verifycode"))
        code->setString(std::to_string(m_gameCode));

    if (auto* start = child<Button>(root, "btn_start")) {
        if (config->getCreaterID() != UserData::getInstance()->getUserID())
            start->setEnabled(false);
        start->onClick([this] { onStart(); });
    }
    return true;
}

void UIPrepareGame::onStart() {
    Loading::Show();
    TexasHoldemSender::sendStartTable(m_gameID, m_gameCode, UserData::getInstance()->getUserID());
}

}  // namespace zavolo
