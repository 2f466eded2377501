#include "platform/GamePlugin.h"

namespace zavolo {

GamePlugin* GamePlugin::getInstance() {
    // Made on first use, and thread-safe so, since the Java side's threads may ask as well.
    static GamePlugin instance;
    return &instance;
}

void GamePlugin::prepare() {}

std::string GamePlugin::getGameEdition() const {
    return "";
}

std::string GamePlugin::getVersionName() const {
    return "";
}

}  // namespace zavolo
