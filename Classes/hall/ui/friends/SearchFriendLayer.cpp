/*
 * Lists the users found by a search, each with a button to add them or a word that they are
 * friends already. The screen sends no search itself: it listens for answers and appends a row for
 * each record. The records are kept by user id, because a tap carries only the id and needs the
 * rest of the record to open the profile or start a request.
 */
#include "hall/ui/friends/SearchFriendLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/RowTapGuard.h"
#include "core/view/RowTemplate.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/ui/friends/PeopleList.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

}  // namespace

SearchFriendLayer* SearchFriendLayer::create() {
    return make<SearchFriendLayer>();
}

bool SearchFriendLayer::init() {
    if (!ViewBase::init())
        return false;
    m_list = addPeopleList(*this, text("FriendsSearchResult"));
    if (!m_list)
        return false;

    observe(notification::kFriendSearchUpdate, [this](const Payload& payload) { loadSearchFriendFinish(payload); });
    return true;
}

void SearchFriendLayer::loadSearchFriendFinish(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    // The answer must be a whole number of records; one with a partial record is logged and
    // dropped entirely. A payload without records counts as zero bytes, which passes and adds no
    // row.
    if (bytes.size() % sizeof(wire::CMD_SC_SearchFriendBack) != 0) {
        logError(
            "[error] SearchFriendLayer::loadSearchFriendFinish failed \"strlength % "
            "sizeof(CMD_SC_SearchFriendBack) == 0\" ({} bytes)",
            bytes.size());
        return;
    }
    for (const auto& record : readRecords<wire::CMD_SC_SearchFriendBack>(bytes)) {
        // The signed-in user may be among the results but gets no row.
        if (UserData::getInstance()->isSelf(record.userID))
            continue;
        if (Node* row = makeRow(record)) {
            m_list->pushBackItem(row);
            // Stored only once the row exists. When an id comes again, its new row is shown too,
            // but the first record stays and serves the taps on both.
            m_records.try_emplace(record.userID, record);
        }
    }
}

Node* SearchFriendLayer::makeRow(const wire::CMD_SC_SearchFriendBack& record) {
    Layout* row = RowTemplate::fromFile(kRowLayout);
    auto* item = child<Button>(row, "btnItem");
    auto* add = child<Button>(row, "btnAdd");
    auto* name = child<Text>(row, "tfName");
    auto* state = child<Text>(row, "tfState");
    // A row needs all four widgets; without one of them null is returned and the record is
    // skipped.
    if (!item || !add || !name || !state)
        return nullptr;
    const int userID = record.userID;
    item->setTag(userID);
    // The handlers capture the id, not the record, whose reference is good only during this call.
    item->onClick([this, userID] {
        if (RowTapGuard::allowsTap(*m_list))
            onClickFriendItem(userID);
    });
    add->setTag(userID);
    add->setTitleText(text("AddTo"));
    add->onClick([this, userID] { onClickAddFriend(userID); });
    name->setString(record.nickname.view());
    state->setString(text("AlreadyAdded"));
    // Any nonzero value means a friend. Exactly one of the button and the word is visible.
    const bool isFriend = record.isFriend != 0;
    add->setVisible(!isFriend);
    state->setVisible(isFriend);
    return row;
}

void SearchFriendLayer::onClickFriendItem(int userID) {
    const auto found = m_records.find(userID);
    if (found == m_records.end())
        return;
    friendLayerInfo* info = friendLayerInfo::create(userID);
    // These two values come from the search record and travel with the id to the profile.
    info->m_firstValue = found->second.firstValue;
    info->m_secondValue = found->second.secondValue;
    info->setOrigin(kOrigin);
    ViewManager::getInstance()->GotoView("UserInfoLayer", info, ViewManager::Default, kSeconds);
}

void SearchFriendLayer::onClickAddFriend(int userID) {
    // The request is handed the whole stored record; an id without one does nothing.
    const auto found = m_records.find(userID);
    if (found != m_records.end())
        m_request.toggle(found->second);
}

}  // namespace zavolo
