#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"

namespace zavolo {

// One friend of the signed-in user, as the friends replies give it. Counted: the friend list holds one reference;
// a screen that keeps a friend past the current call takes its own. GL thread only.
class FriendData : public Ref {
public:
    int getFriendID() const { return m_friendID; }
    int getFaceID() const { return m_faceID; }
    std::string getFriendName() const { return m_friendName; }
    int getGender() const { return m_gender; }
    // The last sign-in time as the server writes it.
    std::string getLoginTime() const { return m_loginTime; }
    std::string getIntroduce() const { return m_introduce; }
    // A friend's pictures and clubs reach the screens through the replies that carry them, not through here.
    std::vector<std::string> getBackgroundList() const { return {}; }
    std::vector<int> getFriendClubList() const { return {}; }

    void setFriendID(int id) { m_friendID = id; }
    void setFaceID(int faceID) { m_faceID = faceID; }
    void setFriendName(std::string name) { m_friendName = std::move(name); }
    void setGender(int gender) { m_gender = gender; }
    void setLoginTime(std::string time) { m_loginTime = std::move(time); }
    void setIntroduce(std::string introduce) { m_introduce = std::move(introduce); }

private:
    int m_friendID = 0;
    int m_faceID = 0;
    std::string m_friendName;
    int m_gender = 0;
    std::string m_loginTime;
    std::string m_introduce;
};

}  // namespace zavolo
