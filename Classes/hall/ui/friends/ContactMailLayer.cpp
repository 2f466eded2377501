#include "hall/ui/friends/ContactMailLayer.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/ui/friends/ContactMailItem.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "hall/ui/friends/PeopleList.h"
#include "platform/Contact.h"

namespace zavolo {

ContactMailLayer* ContactMailLayer::create() {
    return make<ContactMailLayer>();
}

bool ContactMailLayer::init() {
    if (!ViewBase::init())
        return false;
    m_list = addPeopleList(*this, text("FriendsMailFriends"));
    if (!m_list)
        return false;
    // The next page waits for the finger that reached the bottom to lift, once for each lift.
    m_list->onEvent([this](ScrollEvent event) {
        if (event == ScrollEvent::BottomReached && !m_moreWanted && m_shown < m_total)
            m_moreWanted = true;
    });
    // The finger mostly lands on a row, whose touch is not the list's own; the list's scrolling finger tells when
    // any finger that moved it is lifted. A cancelled touch was not lifted, and waits for the next.
    scheduleEveryFrame("lift", [this](float /*elapsed*/) {
        const ScrollView::ScrollTouch& finger = m_list->scrollTouch();
        if (m_fingerDown && !finger.down && !finger.cancelled)
            listFingerLifted();
        m_fingerDown = finger.down;
    });

    observe(notification::kContactMailSortUpdate, [this] { initContactMailList(); });
    Contact::getInstance()->getContactList();
    showEmpty();
    return true;
}

void ContactMailLayer::onEnter() {
    ViewBase::onEnter();
    if (Contact::getInstance()->getContactCount() == 0) {
        // A book without contacts announces nothing: the wait ends by itself, and only then does the page say so.
        m_waitingForBook = !Loading::IsShow();
        Loading::Show(kLoadingSeconds, guarded([this] {
                          m_waitingForBook = false;
                          showEmpty();
                      }));
        showEmpty();
    }
}

void ContactMailLayer::initContactMailList() {
    Contact& contacts = *Contact::getInstance();
    m_total = contacts.getContactCount();
    showEmpty();
    const int count = std::min(m_total - m_shown, kPageRows);
    if (count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        const int index = m_shown + i;
        ContactMailItem* row = ContactMailItem::create(
            index, [this](int memberID, const char* name) { friendItemAddClick(memberID, name); });
        if (!row)
            continue;
        m_list->insertItem(row, m_list->itemCount());
        m_rows.try_emplace(contacts.getContactInfo(index)->getNumber(), row);
    }
    if (m_shown - kRowsBack > 0)
        centreRow(m_shown - kRowsBack);
    m_shown += count;
    m_moreWanted = false;
    m_ready = true;
    m_waitingForBook = false;
    Loading::Hide();
}

// Never under the loading indicator, whose box would cover the words.
void ContactMailLayer::showEmpty() {
    showEmptyPeopleList(*this, Contact::getInstance()->getContactCount() == 0 && !m_waitingForBook, kEmptyPicture,
                        text("ContactMailListEmpty"));
}

void ContactMailLayer::listFingerLifted() {
    if (!m_moreWanted || !m_ready)
        return;
    m_ready = false;
    initContactMailList();
}

// Puts the middle of the row at the middle of the list, at once.
void ContactMailLayer::centreRow(int index) {
    m_list->doLayout();
    const Node* row = m_list->item(index);
    if (!row)
        return;
    const float middle = row->position().y + row->contentSize().height / 2;
    m_list->jumpTo({0, m_list->contentSize().height / 2 - middle});
}

void ContactMailLayer::friendItemAddClick(int memberID, const char* name) {
    m_request.toggle(FriendVerificationLayer::recordFor(memberID, name));
}

}  // namespace zavolo
