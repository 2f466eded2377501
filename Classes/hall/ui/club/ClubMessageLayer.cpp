/*
 * Lists the requests to join one club and keeps the club's count of new requests in step with
 * them. Each entry into the scene sends a request; the reply is checked, sorted into m_records,
 * counted and turned into fresh rows. A deletion confirmed by the server then removes single rows.
 * Answers are handled by the rows themselves, so this code lowers the count only for rows deleted
 * while still waiting.
 */
#include "hall/ui/club/ClubMessageLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/ui/club/ClubMessageItem.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr int kBarZ = 2;

}  // namespace

ClubMessageLayer* ClubMessageLayer::create() {
    return make<ClubMessageLayer>();
}

ClubMessageLayer::~ClubMessageLayer() = default;

bool ClubMessageLayer::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    Node* bar = child<Node>(m_root, "imgTopBack");
    m_list = child<ListView>(m_root, "listNewFriend");
    if (!bar || !m_list)
        return false;
    bar->setZ(kBarZ);
    m_list->setScrollBarEnabled(false);
    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("VerifyMessage"));
    top.addBackWord();
    // Observed from init, before onEnter sends the first request, so the reply finds its handler
    // in place.
    observe(note::kClubMessageListUpdate, [this](const Payload& payload) { loadClubMessageListFinish(payload); });
    observe(note::kClubDelUserReqUpdate, [this](const Payload& payload) { delClubMessageItemCallBack(payload); });
    return true;
}

void ClubMessageLayer::onEnter() {
    ViewBase::onEnter();
    m_swipe.start(*this);
    // Data of another type, or none, leaves the club from an earlier entry in place.
    if (auto* club = dynamic_cast<clubMessageInfo*>(handedData()))
        m_club = club;
    if (m_club)
        SendHallMsg::sendClubMessageReq(m_club->m_clubID);
}

void ClubMessageLayer::onExit() {
    m_swipe.stop();
    ViewBase::onExit();
}

void ClubMessageLayer::loadClubMessageListFinish(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    // The reply must be a whole number of records. An empty one passes, since 0 % n is 0: it
    // clears the list and sets the count to 0.
    if (bytes.size() % sizeof(Record) != 0) {
        logError(
            "[error] ClubMessageLayer::loadClubMessageListFinish failed "
            "\"strlength % sizeof(CMD_SC_GetClubApplyListBack) == 0\" ({} bytes)",
            bytes.size());
        return;
    }
    // The rows need m_club for m_hasRoom, so without a club the reply is dropped.
    if (!m_club)
        return;
    // Waiting requests first, the newest at the top, then the answered ones in the order they came.
    m_records.clear();
    int pending = 0;
    for (const Record& record : readRecords<Record>(bytes)) {
        if (record.state == Record::Pending) {
            // Inserting at the front reverses the waiting ones: pending A, accepted B, pending C,
            // refused D becomes C, A, B, D, with pending at 2.
            m_records.insert(m_records.begin(), record);
            ++pending;
        } else {
            m_records.push_back(record);
        }
    }
    // Sets the count afresh instead of adjusting it, so a repeated reply does not add up.
    if (ClubData* club = ClubDataManager::getInstance()->getClubDataById(m_club->m_clubID))
        club->setIsNewAlerts(pending);
    showClunMessageItemList();
}

// The list shown is replaced by the one that came.
void ClubMessageLayer::showClunMessageItemList() {
    // The swipe lets go of its touched row before the rows are removed, so it is not left holding
    // one that is gone.
    m_swipe.forget(m_swipe.touched());
    m_list->removeAllItems();
    for (const Record& record : m_records) {
        if (ClubMessageItem* row = ClubMessageItem::create(record, m_club->m_hasRoom))
            m_list->pushBackItem(row);
    }
}

void ClubMessageLayer::delClubMessageItemCallBack(const Payload& payload) {
    const auto removed = payload.record<wire::ClubApplicationRemovedBack>();
    if (!removed || !m_club || removed->clubID != m_club->m_clubID)
        return;
    // Runs until no row of this user is left, so duplicates go too.
    while (ClubMessageItem* row = rowOf(removed->userID)) {
        // Read before removeItem(), after which the row may no longer exist.
        const bool pending = row->isPending();
        m_swipe.forget(row);
        m_list->removeItem(m_list->indexOf(row));
        if (ClubData* club = ClubDataManager::getInstance()->getClubDataById(removed->clubID); club && pending)
            club->subNewAlerts(1);
    }
}

// Walks the list from the top and gives the first match, or null; items of another type are passed
// over.
ClubMessageItem* ClubMessageLayer::rowOf(int userID) const {
    for (int index = 0; index < m_list->itemCount(); ++index) {
        auto* row = dynamic_cast<ClubMessageItem*>(m_list->item(index));
        if (row && row->getFriendId() == userID)
            return row;
    }
    return nullptr;
}

}  // namespace zavolo
