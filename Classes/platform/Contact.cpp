#include "platform/Contact.h"

#include "core/Notifications.h"
#include "core/VxRunLoop.h"
#include "core/util/Util.h"
#include "engine/base/Services.h"
#include "engine/io/HttpClient.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "net/web/MyHttpCenter.h"
#include "net/web/MyHttpRequest.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "platform/ContactAndroid.h"
#include "platform/JavaExport.h"

namespace zavolo {
namespace {

struct ContactInstance {
    RefPtr<Contact> contact = RefPtr<Contact>::adopt(new ContactAndroid);
};

}  // namespace

Contact* Contact::getInstance() {
    return Services::get<ContactInstance>().contact;
}

Contact::~Contact() = default;

ContactInfo* Contact::getContactInfo(int index) const {
    if (index < 0 || index >= getContactCount())
        return nullptr;
    return m_contacts[static_cast<std::size_t>(index)];
}

void Contact::cleanContactList() {
    MyHttpCenter::getInstance()->removeAllHttpReqs(this);
    m_contacts.clear();
    m_contactMap.clear();
    m_needLoad = true;
}

void Contact::noticeContactFinish() {
    post(notification::kContactMailSortUpdate);
}

std::string Contact::getStringRemoveSymbol(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

std::string Contact::keyOf(const std::string& number) {
    return number.size() > kKeyLength ? number.substr(number.size() - kKeyLength) : number;
}

void Contact::addContactInfo(ContactInfo* info) {
    if (!info)
        return;
    const RefPtr<ContactInfo> held(info);
    info->setNumber(getStringRemoveSymbol(info->getNumber()).c_str());
    m_contactMap.try_emplace(keyOf(info->getNumber()), held);
}

void Contact::getContactInfoState() {
    std::string numbers;
    int counted = 0;
    for (const auto& [key, info] : m_contactMap) {
        if (++counted > kMostLookedUp)
            break;
        const std::string number = info->getNumber();
        if (number.empty())
            continue;
        numbers += number;
        if (counted < kMostLookedUp)
            numbers += '|';
    }
    if (numbers.ends_with('|'))
        numbers.pop_back();

    WebApiSign::Form form;
    form.addTyped("signin_key", UserData::getInstance()->getSigninKey());
    const std::string url = WebApiSign::url(WebApiConfig::accountBaseUrl(), kLookupPath, form);
    const std::string body = "clist=" + numbers;
    MyHttpRequest::createByPost(url, body.c_str(), kLookupCommand, this, &Contact::onHttpGetMemberCallback);
}

void Contact::onHttpGetMemberCallback(engine::HttpClient* /*client*/, const engine::HttpResponse& response) {
    if (!response.succeeded)
        return;
    const WebApiReply reply(response.body);
    if (!reply.parsed() || reply.errcode() < 0)
        return;
    const JsonHelper::Value& data = reply.data();
    if (data.IsArray()) {
        for (const JsonHelper::Value& member : data.GetArray()) {
            if (!member.IsObject() || !member.HasMember("username") || !member.HasMember("mid"))
                continue;
            const std::string username = WebApiReply::stringOf(member, "username");
            const std::string mid = WebApiReply::stringOf(member, "mid");
            const int memberId = mid.empty() ? WebApiReply::intOf(member, "mid") : Util::leadingNumber(mid);
            const auto found = m_contactMap.find(keyOf(username));
            // An id that does not read, or reads as out of range, is no member the client could ask.
            if (found == m_contactMap.end() || memberId <= 0)
                continue;
            found->second->setUserID(memberId);
            found->second->setState(ContactsDataManager::getInstance()->changeIsFriend(memberId)
                                        ? ContactInfo::Friend
                                        : ContactInfo::Registered);
        }
    }
    sortContactMailList();
}

void Contact::sortContactMailList() {
    for (const auto& [key, info] : m_contactMap) {
        if (info->getState() != ContactInfo::NotRegistered)
            m_contacts.insert(m_contacts.begin(), info);
        else
            m_contacts.push_back(info);
    }
    m_contactMap.clear();
    m_needLoad = false;
    noticeContactFinish();
}

void ContactRunLoopObserver::operate() {
    if (auto* android = dynamic_cast<ContactAndroid*>(m_contact))
        android->loadContactList();
}

ContactAndroid::ContactAndroid() : m_javaObject(javaSingleton(kClass, "()Lcom/qz/lib/contact/ContactList;")) {}

void ContactAndroid::getContactList() {
    if (!m_needLoad) {
        noticeContactFinish();
        return;
    }
    jni::callVoid(m_javaObject, kClass, "getContactListFromPhone", "()V");
    m_needLoad = false;
}

void ContactAndroid::doSendSmsToPhone(const char* number, const char* text) {
    jni::callVoid(m_javaObject, kClass, "doSendSmsToPhone", "(Ljava/lang/String;Ljava/lang/String;)V", {number, text});
}

int ContactAndroid::getContactRecordCount() {
    if (!m_javaObject || !jni::hasMethod(kClass, "getCount", "()I"))
        return -1;
    return jni::callInt(m_javaObject, kClass, "getCount", "()I");
}

jni::LocalRef ContactAndroid::getContactItem(int index) {
    return jni::callObject(m_javaObject, kClass, "getContactItem", "(I)Lcom/qz/lib/contact/ContactList$ContactInfo;",
                           {index});
}

void ContactAndroid::loadContactList() {
    // A book that was asked for before cleanContactList() was read for the user who has signed out.
    if (m_needLoad)
        return;
    const int count = getContactRecordCount();
    if (count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        const jni::LocalRef record = getContactItem(i);
        const RefPtr<ContactInfo> info = makeRef<ContactInfo>();
        info->setName(jni::callString(record.get(), kRecordClass, "getName", "()Ljava/lang/String;").c_str());
        info->setNumber(jni::callString(record.get(), kRecordClass, "getNumber", "()Ljava/lang/String;").c_str());
        addContactInfo(info);
    }
    getContactInfoState();
}

}  // namespace zavolo

extern "C" JNIEXPORT void JNICALL Java_com_qz_lib_contact_ContactList_didLoadContactFinish(JNIEnv*, jobject) {
    zavolo::postJavaReport("ContactList::didLoadContactFinish",
                           [] { return new zavolo::ContactRunLoopObserver(zavolo::Contact::getInstance()); });
}
