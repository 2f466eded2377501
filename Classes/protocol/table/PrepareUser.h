#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"

namespace zavolo {

// One user in a table's waiting room. It names its table, so that a waiting room shows only its own users.
// Counted, so that it can be posted. GL thread only.
class PrepareUser : public Ref {
public:
    PrepareUser(int gameCode, int userID, std::string name)
        : m_gameCode(gameCode), m_userID(userID), m_name(std::move(name)) {}

    int getGameCode() const { return m_gameCode; }
    int getUserID() const { return m_userID; }
    std::string getName() const { return m_name; }

private:
    int m_gameCode;
    int m_userID;
    std::string m_name;
};

// The users of one waiting room, in the order they came.
class PrepareUserList : public Ref {
public:
    explicit PrepareUserList(int gameCode) : m_gameCode(gameCode) {}

    int getGameCode() const { return m_gameCode; }

    std::vector<RefPtr<PrepareUser>> m_users;

private:
    int m_gameCode;
};

}  // namespace zavolo
