/*
 * Converts a finished game's record to flat JSON text and back, and derives the key it is stored
 * under. The text constructor first asks isStoredForm(), then reads the members that
 * getStringData() writes, so both must use the same names and kinds. The key is computed from the
 * start time and the creator's id, not stored in the text, and therefore both have to be set
 * before getDataKey() is used.
 */
#include "hall/data/standings/GameStandingsData.h"

#include "core/util/JsonHelper.h"

namespace zavolo {
namespace {

// Part of the stored key: with another format, a record read back would no longer yield the key it
// was saved under. Its fixed-width digits, largest unit first, also make keys sort by start time
// as plain text.
constexpr const char* kKeyTimeFormat = "%Y%m%d%H%M%S";

// A stored time: a negative one is the epoch.
DateTime timeOf(const JsonHelper& json, std::string_view key) {
    return DateTime(static_cast<long>(json.getInt(key)), 0);
}

}  // namespace

GameStandingsData::GameStandingsData() = default;

GameStandingsData::GameStandingsData(const std::string& text) {
    // Leaving here keeps the member defaults, including both times at the moment of construction.
    if (!isStoredForm(text))
        return;
    const JsonHelper json(text);
    json.getValue("m_playerID", m_playerID);
    json.getValue("m_winScore", m_winScore);
    json.getValue("m_gameCode", m_gameCode);
    json.getValue("m_gameName", m_gameName);
    json.getValue("m_gameTime", m_gameTime);
    // The times are stored under "startTime" and "endTime", not under their member names as the
    // other values are.
    m_createTime = timeOf(json, "startTime");
    m_endTime = timeOf(json, "endTime");
    json.getValue("m_createrID", m_createrID);
    json.getValue("m_createrFaceID", m_createrFaceID);
    json.getValue("m_createrName", m_createrName);
    json.getValue("m_targetName", m_targetName);
    json.getValue("m_from", m_from);
    json.getValue("m_smallBlind", m_smallBlind);
    json.getValue("m_totalHandCount", m_totalHandCount);
    json.getValue("m_gameMaxPot", m_gameMaxPot);
    json.getValue("m_totalBuyScore", m_totalBuyScore);
    json.getValue("m_bigBuyScorePlayerID", m_bigBuyScorePlayerID);
    json.getValue("m_bigBuyScorePlayerFaceID", m_bigBuyScorePlayerFaceID);
    json.getValue("m_bigBuyScorePlayerName", m_bigBuyScorePlayerName);
    json.getValue("m_mvpPlayerID", m_mvpPlayerID);
    json.getValue("m_mvpPlayerFaceID", m_mvpPlayerFaceID);
    json.getValue("m_mvpPlayerName", m_mvpPlayerName);
    json.getValue("m_bigFishPlayerID", m_bigFishPlayerID);
    json.getValue("m_bigFishPlayerFaceID", m_bigFishPlayerFaceID);
    json.getValue("m_bigFishPlayerName", m_bigFishPlayerName);
    json.getValue("m_insureWinScore", m_insureWinScore);
    m_playerIDList = json.getIntArray("m_playerIDList");
    m_nameList = json.getStringArray("m_nameList");
    m_buyScoreList = json.getIntArray("m_buyScoreList");
    m_winScoreList = json.getIntArray("m_winScoreList");
}

// Static, so a caller can test a stored text before making a record from it; the constructor alone
// gives no sign that it fell back to an empty one.
bool GameStandingsData::isStoredForm(const std::string& json) {
    return JsonHelper::isObject(json);
}

std::string GameStandingsData::getStringData() const {
    JsonHelper json;
    json.setValue("m_playerID", m_playerID);
    json.setValue("m_winScore", m_winScore);
    json.setValue("m_gameCode", m_gameCode);
    json.setValue("m_gameName", m_gameName);
    json.setValue("m_gameTime", m_gameTime);
    // Stored in whole seconds, which is as fine as the key's format goes, so the key survives the
    // round trip.
    json.setValue("startTime", m_createTime.TimeSeconds());
    json.setValue("endTime", m_endTime.TimeSeconds());
    json.setValue("m_createrID", m_createrID);
    json.setValue("m_createrFaceID", m_createrFaceID);
    json.setValue("m_createrName", m_createrName);
    json.setValue("m_targetName", m_targetName);
    json.setValue("m_from", m_from);
    json.setValue("m_smallBlind", m_smallBlind);
    json.setValue("m_totalHandCount", m_totalHandCount);
    json.setValue("m_gameMaxPot", m_gameMaxPot);
    json.setValue("m_totalBuyScore", m_totalBuyScore);
    json.setValue("m_bigBuyScorePlayerID", m_bigBuyScorePlayerID);
    json.setValue("m_bigBuyScorePlayerFaceID", m_bigBuyScorePlayerFaceID);
    json.setValue("m_bigBuyScorePlayerName", m_bigBuyScorePlayerName);
    json.setValue("m_mvpPlayerID", m_mvpPlayerID);
    json.setValue("m_mvpPlayerFaceID", m_mvpPlayerFaceID);
    json.setValue("m_mvpPlayerName", m_mvpPlayerName);
    json.setValue("m_bigFishPlayerID", m_bigFishPlayerID);
    json.setValue("m_bigFishPlayerFaceID", m_bigFishPlayerFaceID);
    json.setValue("m_bigFishPlayerName", m_bigFishPlayerName);
    json.setValue("m_insureWinScore", m_insureWinScore);
    // Position ties the four lists together: entry 2 of each belongs to the same player, so they
    // must be written in their existing order and never sorted singly.
    json.setIntArray("m_playerIDList", m_playerIDList);
    json.setStringArray("m_nameList", m_nameList);
    json.setIntArray("m_buyScoreList", m_buyScoreList);
    json.setIntArray("m_winScoreList", m_winScoreList);
    return json.toString();
}

// Two games by the same creator that start within the same second get the same key. The end time
// and the results play no part, so filling those in later does not change it.
std::string GameStandingsData::getDataKey() const {
    return fmt::format("{}_{}", m_createTime.ToString(kKeyTimeFormat), m_createrID);
}

}  // namespace zavolo
