#pragma once

#include <jni.h>

#include "platform/Contact.h"
#include "platform/JavaExport.h"

namespace zavolo {

// The contacts over the Java contact list "com/qz/lib/contact/ContactList", whose one object is looked up once, here.
class ContactAndroid : public Contact {
public:
    static constexpr const char* kClass = "com/qz/lib/contact/ContactList";
    static constexpr const char* kRecordClass = "com/qz/lib/contact/ContactList$ContactInfo";

    ContactAndroid();

    void getContactList() override;
    void doSendSmsToPhone(const char* number, const char* text) override;

    // Reads the records that Java has loaded and sends their look-up.
    void loadContactList();
    // -1 when Java cannot tell.
    int getContactRecordCount();
    // The Java record at `index`, or an empty reference.
    jni::LocalRef getContactItem(int index);

private:
    jobject m_javaObject = nullptr;
};

}  // namespace zavolo
