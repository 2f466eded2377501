/*
 * Shows the results of one club search as a list filled page by page. The search is taken on the
 * first entry, and the first page is asked for once the opening transition has ended. The paging
 * helper calls back into requestPage, which picks the request by search type; the answer comes
 * through the notification observed in init, and its record count is reported back to the paging
 * helper.
 */
#include "hall/ui/club/SearchClubLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/RowTapGuard.h"
#include "core/view/TopBar.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/ui/club/SearchClubItem.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

constexpr int kBarZ = 2;
constexpr int kListZ = 1;

}  // namespace

SearchClubLayer* SearchClubLayer::create() {
    return make<SearchClubLayer>();
}

SearchClubLayer::~SearchClubLayer() = default;

bool SearchClubLayer::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    Node* bar = child<Node>(root, "imgTopBack");
    if (!bar)
        return false;
    bar->setZ(kBarZ);
    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("SearchResults"));
    top.addBackWord();

    const Size visible = director().visibleSize();
    m_list = make<ListView>();
    m_list->setAnchor({0, 0});
    m_list->setBounces(true);
    m_list->setItemsMargin(0);
    // The list gets the height the bar leaves: 1136 visible with a bar of 88 gives 1048.
    m_list->setContentSize({visible.width, visible.height - bar->contentSize().height});
    m_list->setScrollBarEnabled(false);
    m_list->setPosition(0, 0);
    addChild(m_list, kListZ);
    m_paging.bind(*m_list);

    observe(notification::kClubGetSearchUpdate, [this](const Payload& payload) { loadSearchClubFinish(payload); });
    return true;
}

// The search is taken once; a screen revealed by Back is handed nothing and keeps its results.
void SearchClubLayer::onEnter() {
    ViewBase::onEnter();
    if (m_isParamTaken)
        return;
    // Set before the cast, so data of another type also uses up the one chance; m_hasSearch then
    // stays false and nothing is requested.
    m_isParamTaken = true;
    if (const auto* search = dynamic_cast<const clubSearchParames*>(handedData())) {
        m_key = search->m_key;
        m_type = search->m_type;
        m_hasSearch = true;
    }
}

void SearchClubLayer::onEnterTransitionDidFinish() {
    ViewBase::onEnterTransitionDidFinish();
    // This also runs on a return to the screen, where rows already held must not set off a request
    // for a further page.
    if (m_hasSearch && m_paging.held() == 0)
        m_paging.requestNext();
}

void SearchClubLayer::requestPage(int offset, int count) {
    if (m_type == SearchByName)
        SendHallMsg::sendSearchClubReqByName(m_key, offset, count);
    else if (m_type == SearchByArea)
        SendHallMsg::sendSearchClubReqByArea(m_key, offset, count);
}

void SearchClubLayer::loadSearchClubFinish(const Payload& payload) {
    const auto* reply = payload.object<ReceivedRecords>();
    // A missing reply becomes an empty view. As 0 divides evenly, it passes the size check and
    // counts as a page of no records.
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    if (bytes.size() % sizeof(wire::CMD_SC_SearchClubByAreaBack) != 0) {
        logError(
            "[error] SearchClubLayer::loadSearchClubFinish failed \"strlength % "
            "sizeof(CMD_SC_SearchClubByAreaBack) == 0\" ({} bytes)",
            bytes.size());
        m_paging.pageFailed();
        return;
    }
    // An answer that no request awaits is not taken: once a page whose wait ran out has been asked for again, the
    // second of its two answers would show it twice.
    if (!m_paging.awaitsAnswer())
        return;
    const auto records = readRecords<wire::CMD_SC_SearchClubByAreaBack>(bytes);
    // New rows go after those present: with 10 in the list, the next page starts at index 10. A
    // row that cannot be built uses up no index.
    int index = m_list->itemCount();
    for (const auto& record : records) {
        if (SearchClubItem* row = SearchClubItem::create(record, [this] { return getClickItemFlag(); }))
            m_list->insertItem(row, index++);
    }
    // Reports the records received, not the rows built: 10 records with one failed row still count
    // as a full page of 10.
    m_paging.pageArrived(static_cast<int>(records.size()));
}

bool SearchClubLayer::getClickItemFlag() const {
    return RowTapGuard::allowsTap(*m_list);
}

}  // namespace zavolo
