#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// One friend of the social-network account, as the SDK reported it at the last sign-in. Setters ignore null.
class AccountFriend : public Ref {
public:
    void setId(const char* text) { set(m_id, text); }
    void setProfileImage(const char* text) { set(m_profileImage, text); }
    void setName(const char* text) { set(m_name, text); }
    void setFirstName(const char* text) { set(m_firstName, text); }
    void setMiddleName(const char* text) { set(m_middleName, text); }
    void setLastName(const char* text) { set(m_lastName, text); }
    void setGender(const char* text) { set(m_gender, text); }

    const char* getId() const { return m_id.c_str(); }
    // The picture's address.
    const char* getProfileIamge() const { return m_profileImage.c_str(); }
    const char* getName() const { return m_name.c_str(); }
    const char* getFirstName() const { return m_firstName.c_str(); }
    const char* getMiddleName() const { return m_middleName.c_str(); }
    const char* getLastName() const { return m_lastName.c_str(); }
    const char* getGender() const { return m_gender.c_str(); }

private:
    static void set(std::string& member, const char* text) {
        if (text)
            member = text;
    }

    std::string m_id;
    std::string m_profileImage;
    std::string m_name;
    std::string m_firstName;
    std::string m_middleName;
    std::string m_lastName;
    std::string m_gender;
};

}  // namespace zavolo
