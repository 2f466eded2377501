#pragma once

#include <string_view>

#include "protocol/TexasHoldemConfig.h"

namespace zavolo {

// What a screen opened by name is handed: the table view a table of its own, the others nothing.
inline Ref* screenData(std::string_view name) {
    if (name != "GameView")
        return nullptr;
    auto* config = new TexasHoldemConfig();
    config->setGameCode(482910);
    config->setGameName("Benchmark table");
    config->setSmallBlind(5);
    config->setBigBlind(10);
    return config;
}

}  // namespace zavolo
