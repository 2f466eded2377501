/*
 * Keeps a scrolling list of announced games in step with the stored notices. The first time it
 * comes on screen it loads the stored games; after that, notifications add and delete rows, and a
 * timer running while it is on screen removes those whose time is up. Each of these ways ends in
 * reportCount, so that the owner can show the number of rows.
 */
#include "hall/ui/lobby/games/UIGameList.h"

#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/ui/lobby/games/GameRows.h"
#include "hall/ui/lobby/games/UIGameItem.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr float kCheckSeconds = 1;

}  // namespace

UIGameList* UIGameList::create(float width, float height, Layout* templ) {
    RefPtr<UIGameList> list = makeRef<UIGameList>();
    if (!list->initWithSize(width, height, templ))
        return nullptr;
    list->autorelease();
    return list.leak();
}

UIGameList::UIGameList() = default;

UIGameList::~UIGameList() = default;

// The template is kept because rows are also built later, as notices arrive.
bool UIGameList::initWithSize(float width, float height, Layout* templ) {
    if (!Layer::init())
        return false;
    m_template = templ;
    setContentSize({width, height});
    m_list = GameRows::addList(*this, {width, height});
    observe(note::kGameStartDataUpdate, [this](const Payload& payload) { onUpdateGameStartData(payload); });
    observe(note::kGameStartDataDelete, [this](const Payload& payload) { onDeleteGameStartData(payload); });
    return true;
}

void UIGameList::onEnter() {
    Layer::onEnter();
    // Set before initData, because initLocalGameMsgList does nothing while the flag is off.
    m_isEntered = true;
    if (!isScheduled(kCheckKey))
        schedule(kCheckKey, {.interval = kCheckSeconds}, [this](float) { checkGames(); });
    initData();
}

void UIGameList::onExit() {
    Layer::onExit();
    m_isEntered = false;
    // The rows stay; a table that ends while the list is off screen is removed by the first check
    // after it returns.
    unschedule(kCheckKey);
}

int UIGameList::getGameNumber() const {
    return m_list ? m_list->itemCount() : 0;
}

void UIGameList::initData() {
    // The store is read once. Coming back on screen keeps the rows there are, and the
    // notifications account for later changes.
    if (m_isLoaded)
        return;
    m_isLoaded = true;
    const std::vector<RefPtr<GameMsgData>> stored =
        MsgDataManager::getInstance()->getGameMsgListFromLocal("", kLoadCount);
    if (!stored.empty())
        initLocalGameMsgList(stored);
}

void UIGameList::initLocalGameMsgList(const std::vector<RefPtr<GameMsgData>>& games) {
    if (!m_isEntered)
        return;
    // Notices may have added rows before the first entry; clearing them keeps those games from
    // standing here twice.
    m_list->removeAllItems();
    int index = 0;
    for (const RefPtr<GameMsgData>& game : games) {
        // The index moves on only when a row was built, so a game that yields none leaves no gap.
        if (UIGameItem* row = UIGameItem::create(game.get(), m_template))
            m_list->insertItem(row, index++);
    }
    reportCount();
}

// A row whose time is up is removed here, once, together with its notice.
void UIGameList::checkGames() {
    GameRows::checkClosed<UIGameItem>(*m_list, [this](UIGameItem* row) { deleteItem(row); });
}

void UIGameList::deleteItem(UIGameItem* row) {
    if (!row)
        return;
    // The count is reported only if a row really went.
    if (GameRows::removeWithStored(*m_list, *row, row->getDataKey()))
        reportCount();
}

// Searches from the top, so if two rows share a code, the upper one is found. Null when there is
// none, which deleteItem accepts.
UIGameItem* UIGameList::getItemByGameCode(int code) const {
    for (int index = 0; index < m_list->itemCount(); ++index) {
        auto* row = dynamic_cast<UIGameItem*>(m_list->item(index));
        if (row && row->getGameCode() == code)
            return row;
    }
    return nullptr;
}

void UIGameList::onUpdateGameStartData(const Payload& payload) {
    auto* game = payload.object<GameMsgData>();
    if (!game)
        return;
    if (UIGameItem* row = UIGameItem::create(game, m_template))
        m_list->insertItem(row, 0);
    reportCount();
}

void UIGameList::onDeleteGameStartData(const Payload& payload) {
    // The notice carries just the code; the key of the stored game comes from the row found.
    if (const auto* data = payload.object<ViewData>())
        deleteItem(getItemByGameCode(data->getInt("GameCode")));
}

void UIGameList::reportCount() {
    if (m_onCount)
        m_onCount(getGameNumber());
}

}  // namespace zavolo
