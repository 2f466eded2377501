/*
 * Makes the one SDKCenter through Services and answers its four bridges from it. Each static
 * getter goes through getInstance(), so whichever is called first builds the centre with all four
 * bridges.
 */
#include "platform/SDKCenter.h"

#include "engine/base/Services.h"
#include "platform/Account.h"
#include "platform/Invite.h"
#include "platform/Purchase.h"
#include "platform/Share.h"

namespace zavolo {
namespace {

struct CenterInstance {
    RefPtr<SDKCenter> center = makeRef<SDKCenter>();
};

}  // namespace

SDKCenter* SDKCenter::getInstance() {
    return Services::get<CenterInstance>().center;
}

// The pointer is borrowed: the centre keeps the reference.
Account* SDKCenter::getAccount() {
    return getInstance()->m_account;
}

Purchase* SDKCenter::getPurchase() {
    return getInstance()->m_purchase;
}

Share* SDKCenter::getShare() {
    return getInstance()->m_share;
}

Invite* SDKCenter::getInvite() {
    return getInstance()->m_invite;
}

SDKCenter::SDKCenter()
    : m_account(makeRef<Account>()),
      m_purchase(makeRef<Purchase>()),
      m_share(makeRef<Share>()),
      m_invite(makeRef<Invite>()) {}

// Lets the bridges go in the reverse of the order they were made in.
SDKCenter::~SDKCenter() {
    m_invite = nullptr;
    m_share = nullptr;
    m_purchase = nullptr;
    m_account = nullptr;
}

}  // namespace zavolo
