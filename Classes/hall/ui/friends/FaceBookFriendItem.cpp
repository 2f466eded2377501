/*
 * Builds a row in two steps that share its member id. Creation reads the name from the account
 * bridge and hides both the add button and the already-friend words; setUserID later stores the
 * id, reveals exactly one of the two and fills in the picture. A click then passes that id and the
 * name to the callback given at creation.
 */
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
    m_friend = SDKCenter::getAccount()->getFriend(index);
    if (!m_friend || !initRow(kLayout, m_friend->getName(), std::move(onAdd)))
        return false;
    m_state->setVisible(false);
    m_add->setVisible(false);
    return true;
}

// The friend is a member: their picture, and whether they can still be asked.
void FaceBookFriendItem::setUserID(int memberID) {
    m_memberID = memberID;
    const bool isFriend = ContactsDataManager::getInstance()->changeIsFriend(memberID);
    m_add->setVisible(!isFriend);
    m_state->setVisible(isFriend);
    // A hidden placeholder gets no picture, though the button and the words are still updated.
    if (m_headIcon->isVisible())
        IconView::createInPlaceOf(*m_headIcon, {.id = memberID, .type = IconTypeUser});
}

void FaceBookFriendItem::onClickAdd() {
    if (m_onAdd)
        m_onAdd(m_memberID, m_friend->getName());
}

}  // namespace zavolo
