#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/VxRunLoopObserver.h"
#include "core/Zavolo.h"
#include "platform/ContactInfo.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace zavolo {

// The phone's contacts: read from the device's address book, looked up with the account web service to tell which
// numbers are members and which members are friends already, sorted members first and announced with
// "Contact_mail_sort_updata" (no object). Contacts are keyed by the last 8 digits of their number; the first of a key
// wins. The first getContactList() asks the device; later ones announce the list at once, until cleanContactList()
// (at sign-out) starts over, which also cancels a look-up still on its way and makes an address book still being read
// count for nothing, so that neither marks the next user's list as loaded. This base reads nothing; ContactAndroid
// reads the Java contact list. One instance, made on first use and kept until the engine stops. GL thread, but for
// getInstance().
class Contact : public Ref, public Owner {
public:
    static constexpr const char* kLookupPath = "/api/member/getFriendsMID";
    static constexpr const char* kLookupCommand = "ContactMID";
    static constexpr std::size_t kKeyLength = 8;
    static constexpr int kMostLookedUp = 300;

    static Contact* getInstance();

    ~Contact() override;

    virtual void getContactList() {}
    int getContactCount() const { return static_cast<int>(m_contacts.size()); }
    // Null out of range. The bridge owns the contacts.
    ContactInfo* getContactInfo(int index) const;
    // Asks the device to compose an SMS; the user sends it.
    virtual void doSendSmsToPhone(const char* /*number*/, const char* /*text*/) {}
    virtual void cleanContactList();

    void noticeContactFinish();
    // Files a contact read from the device under its key, its number reduced to digits.
    void addContactInfo(ContactInfo* info);
    static std::string getStringRemoveSymbol(const std::string& text);
    // Sends the member look-up for the contacts read.
    void getContactInfoState();
    void onHttpGetMemberCallback(engine::HttpClient* client, const engine::HttpResponse& response);
    // Moves the read contacts into the list, members first, and announces it.
    void sortContactMailList();

protected:
    static std::string keyOf(const std::string& number);

    std::map<std::string, RefPtr<ContactInfo>> m_contactMap;
    std::vector<RefPtr<ContactInfo>> m_contacts;
    bool m_needLoad = true;
};

// The device has read its address book: the bridge reads the records on the GL thread.
class ContactRunLoopObserver : public VxRunLoopObserver {
public:
    explicit ContactRunLoopObserver(Contact* contact) : m_contact(contact) {}
    void operate() override;

private:
    Contact* m_contact;
};

}  // namespace zavolo
