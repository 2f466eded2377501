/*
 * Fills a candidate row from the phone contact at a given index and chooses which of invite, add
 * or friend mark it shows. The shared parts come from the base class's initRow, which also
 * receives the add callback, so it has to succeed before the row's own widgets are looked up.
 */
#include "hall/ui/friends/ContactMailItem.h"

#include "core/Languages.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "net/pictures/IconView.h"
#include "platform/Contact.h"

namespace zavolo {

ContactMailItem* ContactMailItem::create(int index, AddCallback onAdd) {
    auto* row = make<ContactMailItem>();
    // make() has set the base layout up.
    return row && row->initWithInfo(index, std::move(onAdd)) ? row : nullptr;
}

bool ContactMailItem::initWithInfo(int index, AddCallback onAdd) {
    m_index = index;
    m_info = Contact::getInstance()->getContactInfo(index);
    // The null test must stay first, since the second half already reads the contact's name.
    if (!m_info || !initRow(kLayout, m_info->getName(), std::move(onAdd)))
        return false;
    m_invite = child<Button>(m_root, "btnInvite");
    auto* number = child<Text>(m_root, "tfNumber");
    if (!m_invite || !number)
        return false;
    number->setString(m_info->getNumber());
    number->setVisible(false);
    IconView::createInPlaceOf(*m_headIcon, {.id = m_info->getUserID(), .type = IconTypeUser});

    m_invite->setTitleText(text("InviteTo"));
    m_invite->onClick([this] { onClickInvite(); });
    const int state = m_info->getState();
    // Just one of the three shows: Registered gives the add button, Friend gives the mark, and any
    // other state gives the invitation.
    m_invite->setVisible(state != ContactInfo::Registered && state != ContactInfo::Friend);
    m_add->setVisible(state == ContactInfo::Registered);
    m_state->setVisible(state == ContactInfo::Friend);
    return true;
}

void ContactMailItem::onClickAdd() {
    // The callback gets the contact's user id and name, not the row's index.
    if (m_onAdd)
        m_onAdd(m_info->getUserID(), m_info->getName());
}

void ContactMailItem::onClickInvite() {
    Contact::getInstance()->doSendSmsToPhone(m_info->getNumber(), text("ShortMessageTXT").c_str());
}

}  // namespace zavolo
