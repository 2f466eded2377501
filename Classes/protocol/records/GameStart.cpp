/*
 * Writes the game code, the blind and button players, the small blind and the pot as JSON; the
 * per-chair cards, states and stacks stay out.
 */
#include "protocol/records/GameStart.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

GameStart::GameStart() : GameDataBase(kType) {}

std::string GameStart::getStringData() {
    JsonHelper json;
    json.setInt("m_gameCode", getGameCode());
    json.setInt("m_smallBlindPlayer", m_smallBlindPlayer);
    json.setInt("m_bigBlindPlayer", m_bigBlindPlayer);
    json.setInt("m_buttonPlayer", m_buttonPlayer);
    json.setInt("m_smallBlindScore", m_smallBlindScore);
    json.setInt("m_potScore", m_potScore);
    return json.toString();
}

}  // namespace zavolo
