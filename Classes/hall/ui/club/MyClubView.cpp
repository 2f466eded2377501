/*
 * Draws the clubs held by ClubDataManager as rows placed by hand in a scroll view. init shows what
 * the store already has; if it has nothing, the request goes out after the entry transition, and
 * the list notification draws the answer. Each notification rebuilds all the rows from the store
 * instead of patching them. The menu is independent of the list, and m_clubFun being set is what
 * marks it as open.
 */
#include "hall/ui/club/MyClubView.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/RowTapGuard.h"
#include "core/view/TopBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/ui/club/ClubFunLayer.h"
#include "hall/ui/club/ClubItem.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {

MyClubView* MyClubView::create() {
    return make<MyClubView>();
}

MyClubView::~MyClubView() = default;

bool MyClubView::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_scroll = child<ScrollView>(m_root, "scrollClub");
    Node* bar = child<Node>(m_root, "imgTopBack");
    auto* clubFun = child<Button>(bar, "btnClubFun");
    m_emptyHint = child<Node>(m_root, "tfEmpty");
    if (!m_scroll || !bar || !clubFun || !m_emptyHint)
        return false;
    m_scroll->setScrollBarEnabled(false);

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("MyClub"));
    top.addBackWord();
    clubFun->onClick([this] { onClickClubFun(); });

    observe(notification::kClubListGetUpdate, [this] { initClubList(); });
    if (ClubDataManager::getInstance()->getClubCount() != 0)
        initClubList();
    return true;
}

void MyClubView::onEnterTransitionDidFinish() {
    ViewBase::onEnterTransitionDidFinish();
    // The reverse of the test in init: a filled store was drawn there and is not asked for here.
    if (ClubDataManager::getInstance()->getClubCount() == 0)
        SendHallMsg::sendGetMyClubDataReq();
}

// The rows stand from the top down, region by region, each region's clubs in the order they came.
void MyClubView::initClubList() {
    const ClubDataManager& store = *ClubDataManager::getInstance();
    const int count = store.getClubCount();
    // Loaded only to learn the height of a row, and never added to the screen. Without it the
    // height is 0, and the content is just as tall as the view.
    const Node* measure = loadLayout(kRowLayout);
    const float rowHeight = measure ? measure->contentSize().height : 0;
    const float barHeight = child<Node>(m_root, "imgTopBack")->contentSize().height;
    // Two rows more than there are clubs leave room for the bar's height, which is taken off
    // below. With rows of 100 and a view of 800, ten clubs give 1200, while three would give 500
    // and get 800, so that a short list still hangs from the top.
    m_innerSize = {m_scroll->contentSize().width,
                   std::max(rowHeight * static_cast<float>(count + 2), m_scroll->contentSize().height)};
    m_scroll->setInnerContainerSize(m_innerSize);
    // The old rows go first, or a second notification would show each club twice.
    cleanClubList();

    float cursor = m_innerSize.height - barHeight;
    for (const auto& [area, clubs] : store.getClubDataList()) {
        for (const RefPtr<ClubData>& club : clubs) {
            ClubItem* row = ClubItem::create(club.get(), [this] { return getClickItemFlag(); });
            // The cursor has not moved yet, so a row that could not be built leaves no gap.
            if (!row)
                continue;
            // Lowered before the row is placed, as the position is that of the row's lower edge.
            cursor -= row->contentSize().height;
            row->setPosition(0, cursor);
            m_scroll->innerContainer()->addChild(row);
            m_rows.push_back(row);
        }
    }
    m_scroll->jumpToTop();
    // Goes by the rows built and not by the store's count, so the hint also shows when no row
    // could be made.
    m_emptyHint->setVisible(m_rows.empty());
}

void MyClubView::cleanClubList() {
    for (ClubItem* row : m_rows)
        row->removeFromParent();
    m_rows.clear();
}

bool MyClubView::getClickItemFlag() const {
    return RowTapGuard::allowsTap(*m_scroll);
}

void MyClubView::onClickClubFun() {
    if (m_clubFun) {
        removeClubFun();
        return;
    }
    m_clubFun = ClubFunLayer::create([this] { removeClubFun(); });
    if (!m_clubFun)
        return;
    addChild(m_clubFun);
    playTimeline(*m_root, "openFunAction");
}

void MyClubView::removeClubFun() {
    // Both the menu's own callback and a second tap on the button lead here, so a call with no
    // menu open must do nothing.
    if (!m_clubFun)
        return;
    playTimeline(*m_root, "closeFunAction");
    m_clubFun->removeFromParent();
    m_clubFun = nullptr;
}

}  // namespace zavolo
