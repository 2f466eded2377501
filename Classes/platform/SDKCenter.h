#pragma once

#include "core/Zavolo.h"

namespace zavolo {

class Account;
class Purchase;
class Share;
class Invite;

// Holds the bridges to the Java SDK centre's account, purchase, share and invite SDKs. One instance, made on first use
// from any thread and kept until the engine stops.
class SDKCenter : public Ref {
public:
    static SDKCenter* getInstance();
    static Account* getAccount();
    static Purchase* getPurchase();
    static Share* getShare();
    static Invite* getInvite();

    SDKCenter();
    ~SDKCenter() override;

private:
    RefPtr<Account> m_account;
    RefPtr<Purchase> m_purchase;
    RefPtr<Share> m_share;
    RefPtr<Invite> m_invite;
};

}  // namespace zavolo
