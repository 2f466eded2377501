/*
 * Builds a Texas Hold'em configuration from its text form or from a server table record, and
 * writes it back to text. The text constructor and getStringData mirror each other: the base class
 * handles its own fields, then this class handles its own under the same keys. A field added to
 * one side has to be added to the other, or it is lost on the round trip.
 */
#include "protocol/TexasHoldemConfig.h"

#include "core/Languages.h"
#include "core/util/JsonHelper.h"
#include "protocol/wire/TableRecord.h"

namespace zavolo {

TexasHoldemConfig::TexasHoldemConfig() : GameConfig(TexasHoldem) {}

TexasHoldemConfig::TexasHoldemConfig(const std::string& text) : GameConfig(TexasHoldem) {
    // The text is parsed twice: here by the base for its fields, and below for the fields of this
    // class.
    initWithJson(text);
    // The class decides the game type, whatever the text claims.
    m_gameType = TexasHoldem;
    JsonHelper json;
    if (!json.parse(text))
        return;
    json.getValue("m_enterScore", m_enterScore);
    json.getValue("m_feeScore", m_feeScore);
    json.getValue("m_isControlBuyScore", m_isControlBuyScore);
    json.getValue("m_smallBlind", m_smallBlind);
    json.getValue("m_bigBlind", m_bigBlind);
    json.getValue("m_isAdvancedSetup", m_isAdvancedSetup);
    json.getValue("m_minEnterRate", m_minEnterRate);
    json.getValue("m_maxEnterRate", m_maxEnterRate);
}

// The record has no part in the advanced-setup flag, which stays false here. The object comes from
// new and is already on the autorelease pool, so a caller that keeps it must hold a RefPtr.
TexasHoldemConfig* TexasHoldemConfig::createFromRecord(const wire::TableRecord& record, bool withInsurance) {
    auto* config = new TexasHoldemConfig();
    config->setCreateType(static_cast<CreateType>(record.createType.value()));
    config->setGameFromID(record.gameFromID);
    config->setGameFromName(record.gameFromName.str());
    config->setGameID(record.gameID);
    config->setGameState(static_cast<GameState>(record.gameState.value()));
    config->setGameCode(record.gameCode);
    config->setCreaterID(record.createrID);
    config->setCreaterName(record.createrName.str());
    config->setGameName(record.gameName.str());
    config->setCreateTime(DateTime(static_cast<long>(record.createTime.value())));
    config->setEnterScore(record.enterScore);
    config->setFeeScore(record.feeScore);
    config->setIsControlBuyScore(record.isControlBuyScore != 0);
    config->setGameTime(record.gameTime);
    // Without the request the record's flag is ignored and the insurance stays off.
    if (withInsurance)
        config->setIsInsurance(record.isInsurance != 0);
    config->setSmallBlind(record.smallBlind);
    config->setBigBlind(record.bigBlind);
    config->setMinEnterRate(record.minEnterRate);
    config->setMaxEnterRate(record.maxEnterRate);
    return config;
}

std::string TexasHoldemConfig::getGameTypeName() {
    return Languages::getInstance()->getStringForKey("TexasHoldem");
}

std::string TexasHoldemConfig::getGameIcon() {
    return "";
}

std::string TexasHoldemConfig::getStringData() {
    // Starts from the base's text, so the result is one flat object holding the fields of both
    // classes.
    JsonHelper json(getJsonString());
    json.setInt("m_enterScore", m_enterScore);
    json.setInt("m_feeScore", m_feeScore);
    json.setBool("m_isControlBuyScore", m_isControlBuyScore);
    json.setInt("m_smallBlind", m_smallBlind);
    json.setInt("m_bigBlind", m_bigBlind);
    json.setBool("m_isAdvancedSetup", m_isAdvancedSetup);
    json.setInt("m_minEnterRate", m_minEnterRate);
    json.setInt("m_maxEnterRate", m_maxEnterRate);
    return json.toString();
}

}  // namespace zavolo
