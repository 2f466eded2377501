#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/VxRunLoopObserver.h"
#include "core/Zavolo.h"
#include "platform/AccountDelegate.h"
#include "platform/AccountFriend.h"

namespace zavolo {

// The social-network sign-in through the Java account SDK ("com/lib/x/AccountSDK", from the SDK centre). The login
// screen installs itself as the delegate and starts the sign-in; the SDK's results come back on the GL thread in the
// next frame. After a successful sign-in the bridge holds the account's friends as the SDK listed them, until the next
// sign-in or clean(), which the login screen calls with the other lists of a signed-in user, so that one user's
// friends are never shown to the next. Held by SDKCenter. GL thread only.
class Account : public Ref {
public:
    static constexpr const char* kClass = "com/lib/x/AccountSDK";
    static constexpr int kLogoutByProgram = 1;

    ~Account() override;

    void prepare();
    bool isDefault();
    bool hasUserCenter() { return false; }
    void login();
    // Asks the SDK to sign out; the delegate hears didLogoutFinished(1) at once when the SDK could be asked.
    void logout();
    void swtichAccount();
    void gotoUserCetner();
    void gotoBBS();
    void gotoEnterAPPCetner();
    void showToolbar(bool show);
    void showToolbar(bool show, _AccountToolBarPlace place);

    // The account's texts. Each points into one buffer that the next of these calls overwrites, so a caller copies
    // the text before asking for another; "" when the SDK cannot be reached.
    const char* getName();
    const char* getId();
    const char* getSessionId();
    const char* getGender();
    const char* getFirstName();
    const char* getLastName();
    const char* getLocale();
    const char* getEmail();
    const char* getProfileImage();
    const char* getChannelId();
    const char* getChannelName();
    const char* getAppId();
    const char* getAppKey();
    const char* getOtherInfo(const char* key);
    void setOtherInfo(const char* key, const char* value);

    void callFuntionBegin();
    void addFunctionParam(const char* name, const char* value);
    void callFunction(const char* name);
    void callFunctionEnd();
    void setDefaultAccountSDKByClassName(const char* className);

    void setSyncParam(const char* /*key*/, const char* /*value*/) {}
    void cleanSyncParam() {}
    const char* getSyncParam(const char* /*key*/) { return ""; }
    std::map<std::string, std::string> getAllSyncParam() { return {}; }

    // Installs the delegate, retaining a counted one; the previous one is released, or deleted when plain.
    void setDelegate(AccountDelegate* delegate);
    AccountDelegate* getDelegate() const { return m_delegate; }

    // The friends of the last sign-in.
    void clean() { m_friends.clear(); }
    void addFriend(AccountFriend* accountFriend);
    int getFriendCount() const { return static_cast<int>(m_friends.size()); }
    AccountFriend* getFriend(int index) const;

    // Reads the SDK's friend list into the bridge; false when the SDK cannot hand out friends.
    bool reloadFriends();

private:
    const char* textOf(const char* method);

    AccountDelegate* m_delegate = nullptr;
    std::vector<RefPtr<AccountFriend>> m_friends;
};

// A result of the account SDK, on its way to the GL thread.
class AccountRunLoopObserver : public VxRunLoopObserver {
public:
    AccountRunLoopObserver(std::string method, std::string text, int value)
        : m_text(std::move(text)), m_method(std::move(method)), m_value(value) {}
    void operate() override;

private:
    std::string m_text;
    std::string m_method;
    int m_value;
};

}  // namespace zavolo
