/*
 * Draws the user's friends by hand on a scroll view, under a button that leads to the friend
 * requests. Building the view registers the redraw, draws once from what the data manager already
 * holds and then asks for the list; each later list update redraws everything. A redraw sizes the
 * content from the counts first and then walks down from the top, subtracting one height per node.
 * The nodes placed are remembered, so that the next redraw takes away just those and leaves the
 * button in place.
 */
#include "hall/ui/friends/MyFriendView.h"

#include <algorithm>
#include <utility>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/RowTapGuard.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendData.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/ui/friends/FriendSections.h"
#include "net/pictures/IconView.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

void open(const char* view) {
    ViewManager::getInstance()->GotoView(view, ViewManager::Default, kSeconds);
}

// Loads a layout only to measure it. One that cannot be loaded counts as 0 high, so it adds
// nothing to the content's height.
float heightOf(const char* layout) {
    Node* sample = loadLayout(layout);
    return sample ? sample->contentSize().height : 0;
}

}  // namespace

MyFriendView* MyFriendView::create() {
    return make<MyFriendView>();
}

MyFriendView::~MyFriendView() = default;

bool MyFriendView::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_scroll = child<ScrollView>(m_root, "scrollFriend");
    // The button lies inside the scroll view, so it is looked for only there; the check below on
    // the button thereby covers a missing scroll view too.
    m_newFriend = m_scroll ? child<Button>(m_scroll, "btnNewFriend") : nullptr;
    Node* bar = child<Node>(m_root, "imgTopBack");
    if (!m_newFriend || !bar)
        return false;
    m_scroll->setScrollBarEnabled(false);
    // With the anchor at the lower left, the button's position is its lower edge, which is where
    // the first header's height is subtracted from.
    m_newFriend->setAnchor({0, 0});
    m_newFriend->onClick([] { open("NewFriendLayer"); });
    child<Text>(m_newFriend, "tfTitle")->setString(text("NewFriend"));

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("MyFriend"));
    top.addBackWord();
    top.addActionWord(text("AddFriend"), [] { open("AddFriendView"); });

    // The observer stands before the request goes out, so an answer cannot come unheard. The call
    // in between fills the screen from the friends held so far, without waiting for the server.
    observe(notification::kFriendListUpdate, [this] { loadContactsListFinish(); });
    loadContactsListFinish();
    ContactsDataManager::getInstance()->sendFriendList();
    return true;
}

// The content runs from the top of the scroll view, behind the title bar, down: the entry, then each section's
// header and rows. It fills the scroll view at least.
void MyFriendView::loadContactsListFinish() {
    const float headerHeight = heightOf(FriendSections::kHeaderLayout);
    const float rowHeight = heightOf(kRowLayout);
    const float barHeight = child<Node>(m_root, "imgTopBack")->contentSize().height;
    const float entryHeight = m_newFriend->contentSize().height;
    const auto sections = static_cast<float>(FriendSections::count());
    const auto friends = static_cast<float>(ContactsDataManager::getInstance()->getFriendCount());
    // With a bar of 100, an entry of 120, two headers of 40 and five rows of 130, the content
    // needs 950. In a scroll view 1100 high it becomes 1100, the entry stands at 880, the first
    // header at 840 and the first row at 710. A short list thus starts at the top and leaves its
    // spare room at the bottom.
    const float height = std::max(barHeight + entryHeight + headerHeight * sections + rowHeight * friends,
                                  m_scroll->contentSize().height);
    m_scroll->setInnerContainerSize({m_scroll->contentSize().width, height});
    m_newFriend->setPosition(0, height - barHeight - entryHeight);
    Vec2 at = m_newFriend->position();

    cleanFriendList();
    Node* content = m_scroll->innerContainer();
    FriendSections::forEach([&](const std::string& key, const FriendSections::Friends& friends) {
        // The position moves down only for a node that was made, so a header or row that fails
        // leaves no gap.
        if (Node* header = FriendSections::makeHeader(key)) {
            at.y -= headerHeight;
            header->setPosition(at);
            content->addChild(header);
            m_items.push_back(header);
        }
        for (const RefPtr<FriendData>& data : friends) {
            if (Node* row = makeRow(*data)) {
                at.y -= rowHeight;
                row->setPosition(at);
                content->addChild(row);
                m_items.push_back(row);
            }
        }
    });
}

Node* MyFriendView::makeRow(const FriendData& data) {
    Node* row = loadLayout(kRowLayout);
    auto* button = row ? child<Button>(row, "btnItem") : nullptr;
    if (!button)
        return nullptr;
    // The click handler keeps the id by value, since it runs long after this call and must not
    // lean on the reference to the friend's data.
    const int userID = data.getFriendID();
    button->setTag(userID);
    // Touches that start on a row are passed on, so that the list can still be dragged by its
    // rows.
    button->setSwallowTouches(false);
    button->onClick([this, userID] { onClickFriend(userID); });
    if (auto* place = child<ImageView>(button, "imgHeadIcon"))
        IconView::createInPlaceOf(*place, {.id = userID, .type = IconTypeUser});
    // Each on one line: a long name or signature is cut short of what stands beside it.
    for (const auto& [name, shown] : {std::pair{"tfName", data.getFriendName()}, {"tfInfo", data.getIntroduce()}}) {
        if (auto* words = child<Text>(button, name))
            words->setString(Util::getStrFittingWidth(*words, shown));
    }
    child<Text>(button, "tfTime")->setString(data.getLoginTime());
    return row;
}

void MyFriendView::onClickFriend(int userID) {
    if (!RowTapGuard::allowsTap(*m_scroll))
        return;
    friendLayerInfo* info = friendLayerInfo::create(userID);
    info->setOrigin(kOrigin);
    ViewManager::getInstance()->GotoView("UserInfoLayer", info, ViewManager::Default, kSeconds);
}

void MyFriendView::cleanFriendList() {
    // The list holds plain pointers to nodes that belong to the scroll view's content. It is
    // emptied along with their removal, so that no later redraw reaches for a node that is gone.
    for (Node* item : m_items)
        item->removeFromParent();
    m_items.clear();
}

}  // namespace zavolo
