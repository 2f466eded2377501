/*
 * Sets up the page once in init and rebuilds its list on every friend-list notification. A rebuild
 * drops all rows and headers, then walks the sections in display order and inserts each header
 * before its friends. The badge follows a separate notification and count, so a new request does
 * not redraw the list.
 */
#include "hall/ui/friends/FriendsLayer.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/RedSign.h"
#include "core/view/RowTapGuard.h"
#include "core/view/TopBar.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/ui/friends/ContactFriendItem.h"
#include "hall/ui/friends/FriendSections.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;
// A short word alone would give a button too narrow to hit comfortably.
constexpr float kLeastTouchWidth = 88;
// What the bars' words leave on each side of their text, so that this word ends where theirs do.
constexpr float kWordSidePadding = 16;

void open(const char* view) {
    ViewManager::getInstance()->GotoView(view, ViewManager::Default, kSeconds);
}

}  // namespace

FriendsLayer* FriendsLayer::create() {
    return make<FriendsLayer>();
}

FriendsLayer::~FriendsLayer() = default;

bool FriendsLayer::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_list = child<ListView>(m_root, "frindList");
    auto* newFriend = child<Button>(m_root, "btnNewFriend");
    auto* addFriend = child<Button>(m_root, "btnFriend");
    Node* bar = child<Node>(m_root, "imgTopBack");
    if (!m_list || !newFriend || !addFriend || !bar)
        return false;
    m_list->setScrollBarEnabled(false);

    newFriend->onClick([] { open("NewFriendLayer"); });
    child<Text>(newFriend, "tfNewFriendTitle")->setString(text("ContactsNewFriends"));
    m_newFriendSign = RedSign::create(child<ImageView>(newFriend, "imgNewFriend"));
    onNewFriendNewMsgBack();

    addFriend->setTitleText(text("FriendsAddfriends"));
    if (const Text* word = addFriend->titleLabel()) {
        // The button is fitted to the translated word, measured in the label's own font. A word 40
        // wide gives 40 + 32 = 72 and is raised to 88; one 100 wide gives 132.
        const float width =
            Util::getUTF8StringWidth(word->string().c_str(), word->fontName().c_str(), word->fontSize());
        addFriend->setContentSize(
            {std::max(width + 2 * kWordSidePadding, kLeastTouchWidth), addFriend->contentSize().height});
    }
    addFriend->onClick([] { open("AddFriendView"); });

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("MyFriend"));
    top.addBackWord();

    // Both observers stand before sendFriendList is called, so an answer cannot come ahead of
    // them.
    observe(notification::kFriendListUpdate, [this] { loadContactsListFinish(); });
    observe(notification::kFriendNewMsgUpdate, [this] { onNewFriendNewMsgBack(); });
    // What is known shows at once; the list is asked for until it has come, however many friends were added before.
    loadContactsListFinish();
    ContactsDataManager::getInstance()->sendFriendList();
    return true;
}

void FriendsLayer::loadContactsListFinish() {
    cleanFriendList();
    // The index runs across all sections and moves on only when something is inserted, so a header
    // or row that fails to be made leaves no gap.
    int index = 0;
    FriendSections::forEach([&](const std::string& key, const FriendSections::Friends& friends) {
        if (Node* header = FriendSections::makeHeader(key)) {
            // The header is loaded as a plain Node, while m_headers keeps Widgets, so a Layout of
            // the same size carries it. Anchor and position at zero make the header cover its
            // holder exactly.
            auto* holder = make<Layout>();
            holder->setContentSize(header->contentSize());
            header->setAnchor({0, 0});
            header->setPosition(0, 0);
            holder->addChild(header);
            m_list->insertItem(holder, index++);
            m_headers.push_back(holder);
        }
        for (const RefPtr<FriendData>& data : friends) {
            // The row gets a callback rather than a value, so the answer is worked out from the
            // list's state whenever the row asks.
            if (ContactFriendItem* row = ContactFriendItem::create(data.get(), [this] { return getClickItemFlag(); })) {
                m_list->insertItem(row, index++);
                m_rows.push_back(row);
            }
        }
    });
}

void FriendsLayer::onNewFriendNewMsgBack() {
    if (m_newFriendSign)
        m_newFriendSign->setMsgCount(ContactsDataManager::getInstance()->getFriendNewMsgCount());
}

// m_rows and m_headers hold plain pointers to items of the list, so they are emptied together with
// it; a pointer kept past this would refer to a removed row.
void FriendsLayer::cleanFriendList() {
    m_list->removeAllItems();
    m_rows.clear();
    m_headers.clear();
}

bool FriendsLayer::getClickItemFlag() const {
    return RowTapGuard::allowsTap(*m_list);
}

}  // namespace zavolo
