/*
 * Hosts a list view whose rows come from game-start notifications and leave through a repeating
 * check. The observer is registered in initWithSize(), so rows are added even before the first
 * entry, while the check starts in onEnter(). The host's template is kept as a plain pointer and
 * used for each new row, so it must stay alive as long as notices can arrive.
 */
#include "hall/ui/lobby/notices/UIGameNoticeList.h"

#include "core/Notifications.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/ui/lobby/games/GameRows.h"
#include "hall/ui/lobby/notices/UIGameNoticeItem.h"

namespace zavolo {
namespace {

constexpr float kCheckSeconds = 1;

}  // namespace

UIGameNoticeList* UIGameNoticeList::create(float width, float height, Layout* templ) {
    RefPtr<UIGameNoticeList> list = makeRef<UIGameNoticeList>();
    if (!list->initWithSize(width, height, templ))
        return nullptr;
    list->autorelease();
    return list.leak();
}

UIGameNoticeList::~UIGameNoticeList() = default;

bool UIGameNoticeList::initWithSize(float width, float height, Layout* templ) {
    if (!Layer::init())
        return false;
    m_template = templ;
    setContentSize({width, height});
    m_list = GameRows::addList(*this, {width, height});
    observe(notification::kGameStartDataUpdate, [this](const Payload& payload) { onUpdateGameStartData(payload); });
    return true;
}

// The check keeps running from the first entry on; the engine holds it while the list is off the screen.
void UIGameNoticeList::onEnter() {
    Layer::onEnter();
    // onEnter() runs again whenever the list comes back on screen; the test keeps a second check
    // from being scheduled under the same key.
    if (!isScheduled(kCheckKey)) {
        schedule(kCheckKey, {.interval = kCheckSeconds}, [this](float) {
            GameRows::checkClosed<UIGameNoticeItem>(*m_list, [this](UIGameNoticeItem* row) { deleteItem(row); });
        });
    }
}

void UIGameNoticeList::onExit() {
    Layer::onExit();
}

// A payload without a notice, or a notice from which no row can be made, leaves the list as it is.
// Index 0 puts the newest at the top.
void UIGameNoticeList::onUpdateGameStartData(const Payload& payload) {
    auto* game = payload.object<GameMsgData>();
    if (!game)
        return;
    if (UIGameNoticeItem* row = UIGameNoticeItem::create(game, m_template))
        m_list->insertItem(row, 0);
}

void UIGameNoticeList::deleteItem(UIGameNoticeItem* row) {
    if (!row)
        return;
    // getDataKey() returns a copy, so the key stays valid during the call even once the row is
    // gone.
    GameRows::removeWithStored(*m_list, *row, row->getDataKey());
}

}  // namespace zavolo
