#pragma once

#include <string>

#include "core/Singleton.h"

namespace zavolo {

class GameConfig;
class GameDataBase;

// Where the record of the last table game would be kept. The client keeps none: a record is accepted under the key
// "GameKey" and nothing is stored, so asking for it again answers null. GL thread only.
class GameDataLog : public Singleton<GameDataLog> {
public:
    static constexpr const char* kGameKey = "GameKey";

    GameDataLog() = default;

    std::string setGameRecord(GameConfig* config, GameDataBase* first, GameDataBase* second, int value);
    void updateGameData(GameDataBase* data);
    GameDataBase* getGameRecord(const std::string& key);
};

}  // namespace zavolo
