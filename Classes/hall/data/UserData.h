#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"

namespace zavolo {

// The signed-in user: identity, profile, balances, how the user signed in and the key the web API gave at this
// sign-in. Who the user is decides which per-user folders the stores use, at the moment of each call, so a new
// sign-in moves every later path to the new user's folders. Nothing here is stored on disk; each sign-in fills it
// again and a sign-out leaves it as it is. GL thread only.
class UserData : public Singleton<UserData> {
public:
    int getUserID() const { return m_userID; }
    bool isSelf(int userID) const { return userID == m_userID; }
    int getFaceID() const { return m_faceID; }
    std::string getUserName() const { return m_userName; }
    std::string getUserIcon() const { return m_userIcon; }
    int getGender() const { return m_gender; }
    std::string getSignature() const { return m_signature; }
    int getVipGrade() const { return m_vipGrade; }
    std::string getArea() const { return m_area; }
    int getScore() const { return m_score; }
    int getDiamond() const { return m_diamond; }
    bool getDailyRewardState() const { return m_dailyRewardState; }
    std::string getSigninKey() const { return m_signinKey; }
    // 0 phone number and password, 1 a social-network account.
    int getLoginType() const { return m_loginType; }
    bool getIsPlayNoticeSound() const { return m_isPlayNoticeSound; }
    // The current user holds no background pictures.
    std::vector<std::string> getBackgroundList() const { return {}; }

    void setUserID(int userID) { m_userID = userID; }
    void setFaceID(int faceID) { m_faceID = faceID; }
    void setUserName(std::string name) { m_userName = std::move(name); }
    void setGender(int gender) { m_gender = gender; }
    void setSignature(std::string signature) { m_signature = std::move(signature); }
    void setVipGrade(int grade) { m_vipGrade = grade; }
    void setArea(std::string area) { m_area = std::move(area); }
    void setSigninKey(std::string key) { m_signinKey = std::move(key); }
    void setLoginType(int type) { m_loginType = type; }
    void setIsPlayNoticeSound(bool play) { m_isPlayNoticeSound = play; }

    // Each stores the value and then posts its notification with no object, also when nothing changed:
    // "UserInfo_score_update", "UserInfo_diamond_update" and "Daily_reward_state_update".
    void setScore(int score);
    void setDiamond(int diamond);
    void setDailyRewardState(bool claimable);

    // The writable path, then a folder of the user's own named after the user id; each ends in "/". They only name
    // the folders, which the stores make when they first write there.
    std::string getLocalDataFolder() const;
    std::string getLocalChatMsgDataFolder() const;
    std::string getLocalNoticeMsgDataFolder() const;
    std::string getLocalGameMsgDataFolder() const;
    std::string getLocalSystemMsgDataFolder() const;
    std::string getLocalGameStandingsDataFolder() const;

private:
    std::string userFolder(const char* name) const;

    int m_userID = 102;
    int m_faceID = 500;
    std::string m_userIcon = "res/ui/common/user_ico.png";
    std::string m_userName = "Sam";
    int m_gender = 0;
    std::string m_signature;
    int m_vipGrade = 0;
    std::string m_area;
    int m_score = 451;
    int m_diamond = 0;
    std::string m_signinKey;
    int m_loginType = 0;
    bool m_dailyRewardState = false;
    bool m_isPlayNoticeSound = false;
};

}  // namespace zavolo
