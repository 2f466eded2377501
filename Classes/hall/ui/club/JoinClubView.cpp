/*
 * Asks the server once for suggested clubs and appends each reply to one shared list. The two
 * callbacks differ only in the header they pass; RecommendClubItem::appendSection does the reading
 * and the building of rows. Searching leaves the list alone and hands the typed name to another
 * view.
 */
#include "hall/ui/club/JoinClubView.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/RowTapGuard.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "hall/ui/club/ClubRow.h"
#include "hall/ui/club/RecommendClubItem.h"
#include "hall/ui/club/clubSearchParames.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {

JoinClubView* JoinClubView::create() {
    return make<JoinClubView>();
}

JoinClubView::~JoinClubView() = default;

bool JoinClubView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    Node* bar = child<Node>(root, "imgTopBack");
    m_list = child<ListView>(root, "listHotClub");
    auto* searchBar = child<Button>(root, "btnSearchBack");
    m_search = child<TextField>(searchBar, "editCludName");
    auto* searchButton = child<Button>(searchBar, "btnSearch");
    if (!bar || !m_list || !m_search || !searchButton)
        return false;

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("CulbJoinClub"));
    top.addBackWord();

    m_search->setPlaceholder(text("CulbJoinClubTXT"));
    searchButton->onClick([this] { onClickSearchClub(); });

    // Every list that comes is shown, in the order they come.
    observe(notification::kClubOfficialUpdate, [this](const Payload& payload) { getOfficialCallBack(payload); });
    observe(notification::kClubRecommendUpdate, [this](const Payload& payload) { getRecommendCallBack(payload); });
    // Both observers are registered by now, so no answer can come unheard.
    SendHallMsg::sendClubRecommendReq();
    return true;
}

void JoinClubView::getOfficialCallBack(const Payload& payload) {
    // A function is handed over and not its result, so that a row can ask about the list's state
    // at the moment of a tap.
    RecommendClubItem::appendSection(*m_list, text("ClubOfficialClub"), payload, [this] { return getClickItemFlag(); });
}

void JoinClubView::getRecommendCallBack(const Payload& payload) {
    RecommendClubItem::appendSection(*m_list, text("ClubFeatured"), payload, [this] { return getClickItemFlag(); });
}

bool JoinClubView::getClickItemFlag() const {
    return RowTapGuard::allowsTap(*m_list);
}

void JoinClubView::onClickSearchClub() {
    // The field lets go of the keyboard before its text is tested, so that an empty search closes
    // the keyboard too.
    m_search->detach();
    if (m_search->string().empty())
        return;
    // At three bytes for each character beyond ASCII, 64 bytes hold 21 such characters, or 63
    // bytes; a 22nd would need 66.
    const std::string name = Util::getStrWithCountLimit(m_search->string(), kSearchBytes);
    ViewManager::getInstance()->GotoView("SearchClubLayer", clubSearchParames::create(name, SearchByName),
                                         ViewManager::Default, ClubRow::kSeconds);
}

}  // namespace zavolo
