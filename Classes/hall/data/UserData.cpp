/*
 * Stores a balance or the daily reward flag before announcing it, so that an observer reading the
 * user back finds the new value, and builds folder paths from the current user id.
 */
#include "hall/data/UserData.h"

#include "core/Notifications.h"
#include "engine/io/Files.h"

namespace zavolo {

void UserData::setScore(int score) {
    m_score = score;
    post(notification::kUserInfoScoreUpdate);
}

void UserData::setDiamond(int diamond) {
    m_diamond = diamond;
    post(notification::kUserInfoDiamondUpdate);
}

void UserData::setDailyRewardState(bool claimable) {
    m_dailyRewardState = claimable;
    post(notification::kDailyRewardStateUpdate);
}

// With user id 102, "ChatMsgData/" gives the writable path and then "102/ChatMsgData/". Nothing is
// put between the path and the id, so the writable path must end in its own slash.
std::string UserData::userFolder(const char* name) const {
    return fmt::format("{}{}/{}", files().writablePath(), m_userID, name);
}

std::string UserData::getLocalDataFolder() const {
    return userFolder("");
}

std::string UserData::getLocalChatMsgDataFolder() const {
    return userFolder("ChatMsgData/");
}

std::string UserData::getLocalNoticeMsgDataFolder() const {
    return userFolder("NoticeMsgData/");
}

std::string UserData::getLocalGameMsgDataFolder() const {
    return userFolder("GameMsgData/");
}

std::string UserData::getLocalSystemMsgDataFolder() const {
    return userFolder("SystemMsgData/");
}

std::string UserData::getLocalGameStandingsDataFolder() const {
    return userFolder("GameStandingsData/");
}

}  // namespace zavolo
