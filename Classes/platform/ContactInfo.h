#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// One contact of the phone's address book, and whether its number belongs to a member.
class ContactInfo : public Ref {
public:
    enum State { NotRegistered = 0, Registered = 1, Friend = 2 };

    void setNumber(const char* number) { m_number = number ? number : ""; }
    const char* getNumber() const { return m_number.c_str(); }
    void setName(const char* name) { m_name = name ? name : ""; }
    const char* getName() const { return m_name.c_str(); }
    void setIsInstall(const char* isInstall) { m_isInstall = isInstall ? isInstall : ""; }
    const char* getIsInstall() const { return m_isInstall.c_str(); }
    // The member id, 0 when the number is not a member's.
    void setUserID(int userID) { m_userID = userID; }
    int getUserID() const { return m_userID; }
    void setState(int state) { m_state = state; }
    int getState() const { return m_state; }

private:
    std::string m_number;
    std::string m_name;
    std::string m_isInstall;
    int m_userID = 0;
    int m_state = NotRegistered;
};

}  // namespace zavolo
