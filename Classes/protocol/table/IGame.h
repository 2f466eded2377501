#pragma once

namespace zavolo {

class GameDataBase;

// What receives the table event records: the table view. It drops records of another table.
class IGame {
public:
    virtual void updateGameData(GameDataBase* record) = 0;

protected:
    ~IGame() = default;
};

}  // namespace zavolo
