#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

// One finished game as the user saw it: the user's result, the game's figures, the three players the server picks
// (the biggest buyer, the MVP and the big fish) and one entry per player in each of the four parallel lists. The
// standings screen keeps the newest of them, one flat JSON object each under getDataKey(), in
// "GameStandingsData.xml" of the user's standings folder. Counted: made with make<>(). GL thread only.
class GameStandingsData : public Ref {
public:
    // Numbers 0, texts and lists empty, both times now.
    GameStandingsData();
    // The empty record filled from a stored JSON object; a member that is absent, or of another kind, gives 0, ""
    // or an empty list. A `text` that is not a JSON object leaves the empty record.
    explicit GameStandingsData(const std::string& text);

    // Whether `json` is a stored record at all: a damaged entry is not, and is left out.
    static bool isStoredForm(const std::string& json);

    std::string getStringData() const;
    // The start in local time as "%Y%m%d%H%M%S", "_" and the creator's id: 20160504213005_1001.
    std::string getDataKey() const;

    int getWinScore() const { return m_winScore; }
    std::string getGameName() const { return m_gameName; }
    // Minutes.
    int getGameTime() const { return m_gameTime; }
    DateTime getCreateTime() const { return m_createTime; }
    int getCreaterID() const { return m_createrID; }
    std::string getCreaterName() const { return m_createrName; }
    std::string getTargetName() const { return m_targetName; }
    int getFrom() const { return m_from; }
    int getSmallBlind() const { return m_smallBlind; }
    int getTotalHandCount() const { return m_totalHandCount; }
    int getGameMaxPot() const { return m_gameMaxPot; }
    int getTotalBuyScore() const { return m_totalBuyScore; }
    int getBigBuyScorePlayerID() const { return m_bigBuyScorePlayerID; }
    int getMvpPlayerID() const { return m_mvpPlayerID; }
    int getBigFishPlayerID() const { return m_bigFishPlayerID; }
    std::string getBigBuyScorePlayerName() const { return m_bigBuyScorePlayerName; }
    std::string getMvpPlayerName() const { return m_mvpPlayerName; }
    std::string getBigFishPlayerName() const { return m_bigFishPlayerName; }
    int getInsureWinScore() const { return m_insureWinScore; }

    void setPlayerID(int id) { m_playerID = id; }
    void setWinScore(int score) { m_winScore = score; }
    void setGameCode(int code) { m_gameCode = code; }
    void setGameName(std::string name) { m_gameName = std::move(name); }
    void setGameTime(int minutes) { m_gameTime = minutes; }
    void setCreateTime(DateTime time) { m_createTime = time; }
    void setEndTime(DateTime time) { m_endTime = time; }
    void setCreaterID(int id) { m_createrID = id; }
    void setCreaterFaceID(int id) { m_createrFaceID = id; }
    void setCreaterName(std::string name) { m_createrName = std::move(name); }
    void setTargetName(std::string name) { m_targetName = std::move(name); }
    void setFrom(int from) { m_from = from; }
    void setSmallBlind(int blind) { m_smallBlind = blind; }
    void setTotalHandCount(int count) { m_totalHandCount = count; }
    void setGameMaxPot(int pot) { m_gameMaxPot = pot; }
    void setTotalBuyScore(int score) { m_totalBuyScore = score; }
    void setBigBuyScorePlayerID(int id) { m_bigBuyScorePlayerID = id; }
    void setMvpPlayerID(int id) { m_mvpPlayerID = id; }
    void setBigFishPlayerID(int id) { m_bigFishPlayerID = id; }
    void setBigBuyScorePlayerFaceID(int id) { m_bigBuyScorePlayerFaceID = id; }
    void setMvpPlayerFaceID(int id) { m_mvpPlayerFaceID = id; }
    void setBigFishPlayerFaceID(int id) { m_bigFishPlayerFaceID = id; }
    void setBigBuyScorePlayerName(std::string name) { m_bigBuyScorePlayerName = std::move(name); }
    void setMvpPlayerName(std::string name) { m_mvpPlayerName = std::move(name); }
    void setBigFishPlayerName(std::string name) { m_bigFishPlayerName = std::move(name); }
    void setInsureWinScore(int score) { m_insureWinScore = score; }

    // One entry per player of the game, in the same order in each.
    std::vector<int> m_playerIDList;
    std::vector<std::string> m_nameList;
    std::vector<int> m_buyScoreList;
    std::vector<int> m_winScoreList;

private:
    int m_playerID = 0;
    int m_winScore = 0;
    int m_gameCode = 0;
    std::string m_gameName;
    int m_gameTime = 0;
    DateTime m_createTime;
    DateTime m_endTime;
    int m_createrID = 0;
    int m_createrFaceID = 0;
    std::string m_createrName;
    std::string m_targetName;
    int m_from = 0;
    int m_smallBlind = 0;
    int m_totalHandCount = 0;
    int m_gameMaxPot = 0;
    int m_totalBuyScore = 0;
    int m_bigBuyScorePlayerID = 0;
    int m_mvpPlayerID = 0;
    int m_bigFishPlayerID = 0;
    int m_bigBuyScorePlayerFaceID = 0;
    int m_mvpPlayerFaceID = 0;
    int m_bigFishPlayerFaceID = 0;
    std::string m_bigBuyScorePlayerName;
    std::string m_mvpPlayerName;
    std::string m_bigFishPlayerName;
    int m_insureWinScore = 0;
};

}  // namespace zavolo
