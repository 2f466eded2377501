#pragma once

#include <cstdint>
#include <vector>

#include "core/Zavolo.h"
#include "hall/data/standings/GameStandingsData.h"

namespace zavolo {

// The finished games of one standings reply, in reply order, and whether they are newer than the time the request
// named (the standings screen puts newer ones on top and keeps them) or older. Counted: made with make<>(). GL
// thread only.
class GameStandingsList : public Ref {
public:
    // Non-zero for newer games: the first byte of the reply, echoing the request.
    std::uint8_t getNewerFlag() const { return m_newerFlag; }
    void setNewerFlag(std::uint8_t flag) { m_newerFlag = flag; }

    // The games; the screen may reorder them.
    std::vector<RefPtr<GameStandingsData>>& getGameStandingsDataList() { return m_games; }
    const std::vector<RefPtr<GameStandingsData>>& getGameStandingsDataList() const { return m_games; }
    void addGameStandingsData(GameStandingsData* game) {
        if (game)
            m_games.emplace_back(game);
    }

private:
    std::uint8_t m_newerFlag = 0;
    std::vector<RefPtr<GameStandingsData>> m_games;
};

}  // namespace zavolo
