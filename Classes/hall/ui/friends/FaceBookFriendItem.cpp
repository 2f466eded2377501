#include "hall/ui/friends/FaceBookFriendItem.h"

#include "core/Languages.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "net/pictures/IconView.h"
#include "platform/Account.h"
#include "platform/AccountFriend.h"
#include "platform/SDKCenter.h"

namespace zavolo {

FaceBookFriendItem* FaceBookFriendItem::create(int index, AddCallback onAdd) {
    auto* row = make<FaceBookFriendItem>();
    // make() has set the base layout up.
    return row && row->initWithInfo(index, std::move(onAdd)) ? row : nullptr;
}

bool FaceBookFriendItem::initWithInfo(int index, AddCallback onAdd) {
    m_index = index;
    m_onAdd = std::move(onAdd);
    m_friend = SDKCenter::getAccount()->getFriend(index);
    m_root = loadLayout(kLayout);
    if (!m_friend || !m_root)
        return false;
    setAnchor({0, 0});
    setContentSize(m_root->contentSize());
    m_item = child<Button>(m_root, "btnItem");
    m_headIcon = child<ImageView>(m_root, "imgHeadIcon");
    m_add = child<Button>(m_root, "btnAdd");
    m_state = child<Text>(m_root, "tfState");
    auto* name = child<Text>(m_root, "tfName");
    if (!m_item || !m_headIcon || !m_add || !m_state || !name)
        return false;

    m_item->setSwallowTouches(false);
    name->setString(m_friend->getName());
    m_state->setString(text("FriendAlreadyadded"));
    m_state->setVisible(false);
    m_add->setTitleText(text("AddTo"));
    m_add->onClick([this] { onClickAdd(); });
    m_add->setVisible(false);
    addChild(m_root);
    return true;
}

// The friend is a member: their picture, and whether they can still be asked.
void FaceBookFriendItem::setUserID(int memberID) {
    m_memberID = memberID;
    const bool isFriend = ContactsDataManager::getInstance()->changeIsFriend(memberID);
    m_add->setVisible(!isFriend);
    m_state->setVisible(isFriend);
    if (m_headIcon->isVisible())
        IconView::createInPlaceOf(*m_headIcon, {.id = memberID, .type = IconTypeUser});
}

void FaceBookFriendItem::onClickAdd() {
    if (m_onAdd)
        m_onAdd(m_memberID, m_friend->getName());
}

}  // namespace zavolo
