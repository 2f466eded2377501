#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// Base of the table event records: everything that happens at a table reaches the table view as one of them,
// through IGame::updateGameData. Each kind has a fixed type id, set by its constructor. A record is put on the
// autorelease pool when it is made (with new), so it lives to the end of the frame unless somebody keeps a RefPtr
// to it; it is not changed after it has been handed on. GL thread only.
class GameDataBase : public Ref {
public:
    static constexpr int kChairCount = 9;
    static constexpr int kBoardCount = 5;
    // No chair in the seat, action and scene records.
    static constexpr int kNoChair = 999;
    // No chair in the hand-start blind and button fields and in the insurance records.
    static constexpr int kNoInsureChair = -1;

    int getType() const { return m_type; }
    int getGameCode() const { return m_gameCode; }
    void setGameCode(int gameCode) { m_gameCode = gameCode; }

    // A diagnostic text form; the kinds without one throw std::logic_error.
    virtual std::string getStringData();

protected:
    explicit GameDataBase(int type);

private:
    int m_gameCode = 0;
    int m_type;
};

// The record as its own class when it is one, else null.
template <class Record>
Record* recordAs(GameDataBase* record) {
    return record && record->getType() == Record::kType ? static_cast<Record*>(record) : nullptr;
}

}  // namespace zavolo
