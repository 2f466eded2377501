/*
 * Tests the phone-contacts bridge from the address book to the announced list. getContactList()
 * has a Java thread read Contacts.txt, sends the numbers to the account service, marks the
 * contacts that the reply names as members, and announces the list through a notification. The
 * fixture plays that service and can hold back a reply, which lets a test sign the user out while
 * the book or the look-up is still under way. Since the bridge is a singleton, each test ends by
 * cleaning it.
 */
#include <condition_variable>
#include <mutex>

#include "core/Notifications.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "engine/jni/Jni.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "net/web/WebApiConfig.h"
#include "platform/Contact.h"
#include "platform/QzNotification.h"
#include "tests/platform/JavaHost.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

using namespace std::chrono_literals;

// The phone-contacts screen's side: the address book of the data folder and an account service that answers each
// look-up with `reply`, or holds it while `holding` is set.
class PhoneContacts : public JavaTest {
protected:
    Contact& contacts = *Contact::getInstance();
    Owner screen;
    int announced = 0;

    // Guards holding and lookups, which the test thread and the server's handler share.
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    std::vector<std::string> lookups;
    std::string reply = R"({"errcode":0,"data":[]})";
    // Declared after the mutex, the condition and the reply. Members are destroyed in reverse
    // order, so the server goes first, while everything its handler uses still exists.
    WebServer account{[this](httplib::Server& routes) {
        routes.Post(Contact::kLookupPath, [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            lookups.push_back(request.body);
            // The wait gives up the mutex, so lookupCount() can already see a request whose reply
            // is held. After ten seconds it answers anyway, and a failed test does not hang.
            released.wait_for(lock, 10s, [this] { return !holding; });
            response.set_content(reply, "application/json");
        });
    }};

    PhoneContacts() {
        // The address, the salt and the user's key have to be in place before the first look-up is
        // built.
        engine::settings().setString(WebApiConfig::kAccountBaseUrlSetting, account.url(""));
        engine::settings().setString(WebApiConfig::kSignSaltSetting, "Salt-For-Contacts");
        UserData::getInstance()->setSigninKey("key-1");
        screen.observe(notification::kContactMailSortUpdate, [this] { ++announced; });
    }
    ~PhoneContacts() override {
        // Lets go of a handler that is still waiting before the server is torn down.
        release();
        contacts.cleanContactList();
    }

    void writeAddressBook(std::string_view lines) { writeFile(files().writablePath() + "Contacts.txt", lines); }
    std::size_t lookupCount() {
        const std::lock_guard lock(mutex);
        return lookups.size();
    }
    void release() {
        {
            // Changed under the lock, so that a handler between its check and its sleep cannot
            // miss the wake-up.
            const std::lock_guard lock(mutex);
            holding = false;
        }
        released.notify_all();
    }
    // One line per contact: name, number, member id and state. In the tests below state 2 is a
    // member who is already a friend, 1 another member, and 0 no member.
    std::vector<std::string> listed() const {
        std::vector<std::string> rows;
        for (int i = 0; i < contacts.getContactCount(); ++i) {
            const ContactInfo* info = contacts.getContactInfo(i);
            rows.push_back(
                fmt::format("{} {} {} {}", info->getName(), info->getNumber(), info->getUserID(), info->getState()));
        }
        return rows;
    }
};

TEST_F(PhoneContacts, MembersAreMarkedAndListedFirstAndOneKeyKeepsItsFirstContact) {
    // Makes member 77 a friend beforehand, which is why Ann is listed with state 2 and the member
    // 78 with 1.
    auto friendOf77 = makeRef<FriendData>();
    friendOf77->setFriendID(77);
    friendOf77->setFriendName("Ann");
    ContactsDataManager::getInstance()->addContactsDataToList(friendOf77);
    // The last two entries mark nobody: one has no username, the other's number is in no contact.
    reply = R"({"errcode":0,"data":[{"username":"13800138000","mid":"77"},{"username":"5550109999","mid":"78"},
               {"mid":"79"},{"username":"99999999","mid":"80"}]})";
    // Both Ann lines are one contact despite the country code, and the first line keeps its name
    // and number. "Nobody" has no digits, so it is listed but not looked up.
    writeAddressBook(
        "# name, tab, number\n"
        "Ann\t+86 138-0013-8000\n"
        "Ann at work\t13800138000\n"
        "Bob\t12345\n"
        "Zoë 😀\t(555) 010-9999\n"
        "Nobody\tnone\n"
        "\n");

    contacts.getContactList();
    ASSERT_TRUE(waitUntil([&] { return announced == 1; }));
    // The order agrees with comparing the last eight digits as text: 00138000, 12345, 50109999.
    EXPECT_EQ(lookups, std::vector<std::string>{"clist=8613800138000|12345|5550109999"});
    EXPECT_EQ(listed(), (std::vector<std::string>{"Zoë 😀 5550109999 78 1", "Ann 8613800138000 77 2", "Nobody  0 0",
                                                  "Bob 12345 0 0"}));
    EXPECT_EQ(contacts.getContactInfo(contacts.getContactCount()), nullptr);
    EXPECT_EQ(contacts.getContactInfo(-1), nullptr);

    contacts.getContactList();
    EXPECT_EQ(announced, 2) << "a loaded list is announced at once";
    // Gives a second look-up time to show itself before the count is checked.
    step(5);
    EXPECT_EQ(lookupCount(), 1U);
}

// 4294967373 is 77 beyond 2^32: cut to an int it would be the friend 77.
TEST_F(PhoneContacts, AMemberIdOutOfRangeMarksNoMember) {
    auto friendOf77 = makeRef<FriendData>();
    friendOf77->setFriendID(77);
    friendOf77->setFriendName("Ann");
    ContactsDataManager::getInstance()->addContactsDataToList(friendOf77);
    // The second id does not even fit into 64 bits. Bob's is in range and still marks him, so one
    // bad entry does not spoil the rest of the reply.
    reply = R"({"errcode":0,"data":[{"username":"13800138000","mid":"4294967373"},
               {"username":"5550109999","mid":"99999999999999999999"},{"username":"12345","mid":"78"}]})";
    writeAddressBook("Ann\t13800138000\nZoe\t5550109999\nBob\t12345\n");

    contacts.getContactList();
    ASSERT_TRUE(waitUntil([&] { return announced == 1; }));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Bob 12345 78 1", "Ann 13800138000 0 0", "Zoe 5550109999 0 0"}));
}

TEST_F(PhoneContacts, TheLookUpNamesTheFirst300ByKey) {
    std::string book;
    // One contact more than a look-up names: the numbers run from 100000000 to 100000300, and the
    // last one is left out of the request but not out of the list.
    for (int i = 0; i < 301; ++i)
        book += fmt::format("Player {}\t1{:08}\n", i, i);
    writeAddressBook(book);
    contacts.getContactList();
    ASSERT_TRUE(waitUntil([&] { return announced == 1; }));
    const std::string& body = lookups.front();
    EXPECT_TRUE(body.starts_with("clist=100000000|100000001|"));
    EXPECT_TRUE(body.ends_with("|100000299")) << "the 300th ends the list, with no \"|\" after it";
    EXPECT_EQ(contacts.getContactCount(), 301);
}

TEST_F(PhoneContacts, SigningOutCancelsThePendingLookUpSoTheNextUserStillGetsContacts) {
    writeAddressBook("Ann\t13800138000\n");
    // Set before the request starts, so no handler is reading it yet.
    holding = true;
    contacts.getContactList();
    ASSERT_TRUE(waitUntil([&] { return lookupCount() == 1; }));
    // Signs out while the service still holds the reply. Only then is the reply let go, so it
    // arrives for a list that has been cleaned.
    contacts.cleanContactList();
    release();
    step(30);
    EXPECT_EQ(announced, 0) << "the first user's late reply is dropped";
    EXPECT_EQ(contacts.getContactCount(), 0);

    UserData::getInstance()->setSigninKey("key-2");
    contacts.getContactList();
    ASSERT_TRUE(waitUntil([&] { return announced == 1; })) << "the next user's list is read again";
    EXPECT_EQ(lookupCount(), 2U);
    EXPECT_EQ(contacts.getContactCount(), 1);
}

TEST_F(PhoneContacts, AnAddressBookReadForTheUserWhoSignedOutIsNotLoadedForTheNext) {
    writeAddressBook("Ann\t13800138000\n");
    contacts.getContactList();
    // Follows at once, before the book's report from the Java thread has been handled.
    contacts.cleanContactList();
    // The push service reports on the same Java thread, after the address book: once its token is here, the book's
    // report has been handled too.
    engine::jni::callStaticVoid("com/lib/sdk/firebase/MyFirebaseInstanceIDService", "start", "()V");
    ASSERT_TRUE(waitUntil([] { return !QzNotification::getInstance()->getDevToken().empty(); }));
    // A look-up sent by mistake would have arrived by now, so the count of 0 means that none was
    // sent.
    ASSERT_TRUE(waitUntil([] { return engine::http().isIdle(); }));
    step(5);
    EXPECT_EQ(lookupCount(), 0U) << "no look-up with the signed-out user's key";
    EXPECT_EQ(announced, 0);

    UserData::getInstance()->setSigninKey("key-2");
    contacts.getContactList();
    ASSERT_TRUE(waitUntil([&] { return announced == 1; })) << "the next user's list is read for that user";
    EXPECT_EQ(lookupCount(), 1U);
    EXPECT_EQ(contacts.getContactCount(), 1);
}

TEST_F(PhoneContacts, AFailedLookUpAnnouncesNothingAndAnEmptyBookSendsNothing) {
    writeAddressBook("Ann\t13800138000\n");
    reply = R"({"errcode":-6})";
    contacts.getContactList();
    ASSERT_TRUE(waitUntil([&] { return lookupCount() == 1; }));
    // There is no event to wait for when nothing should happen, so some frames pass instead.
    step(30);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(contacts.getContactCount(), 0);
    contacts.getContactList();
    EXPECT_EQ(announced, 1) << "asked again, the bridge announces the list it has, which is empty";

    contacts.cleanContactList();
    // Holds only a comment line, so there is no number to look up. Both counts stay at the 1 they
    // had before.
    writeAddressBook("# nobody yet\n");
    contacts.getContactList();
    step(30);
    EXPECT_EQ(lookupCount(), 1U);
    EXPECT_EQ(announced, 1);
}

TEST_F(PhoneContacts, AnInvitationIsComposedWithoutTheNumberInTheLog) {
    // Eight characters of text and one card make 9, although the card alone takes four bytes. The
    // log line has neither the number nor the text.
    contacts.doSendSmsToPhone("13800138000", "Join me 🂡");
    EXPECT_EQ(logLines(),
              std::vector<std::string>{"[info] contacts: a text message of 9 characters is composed for a contact"});
}

}  // namespace
}  // namespace zavolo
