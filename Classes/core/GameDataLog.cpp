#include "core/GameDataLog.h"

namespace zavolo {

std::string GameDataLog::setGameRecord(GameConfig* /*config*/, GameDataBase* /*first*/, GameDataBase* /*second*/,
                                       int /*value*/) {
    return kGameKey;
}

void GameDataLog::updateGameData(GameDataBase* /*data*/) {}

GameDataBase* GameDataLog::getGameRecord(const std::string& /*key*/) {
    return nullptr;
}

}  // namespace zavolo
