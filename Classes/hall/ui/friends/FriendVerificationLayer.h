#pragma once

#include <functional>
#include <string_view>

#include "core/view/ViewBase.h"
#include "hall/data/friends/FriendMessages.h"

namespace engine {
class TextField;
}  // namespace engine

namespace zavolo {

// The screen on which the player writes the few words of a friend request and sends them. It is not opened by name:
// the screen that wants to ask (a profile, the search results, the phone contacts, the social-network friends) adds
// it over itself with the target's record and a way back, and removes it when that runs. The record is kept by value
// for the screen's whole life, so a send after the screen was covered still names its target. Once the network has
// taken the request a prompt says so, and a second later the way back runs. GL thread only.
class FriendVerificationLayer : public ViewBase {
public:
    // Null when the screen cannot be set up.
    static FriendVerificationLayer* create(const wire::CMD_SC_SearchFriendBack& target, std::function<void()> back);
    // The record of a user known only by id and name, as the contact screens make it.
    static wire::CMD_SC_SearchFriendBack recordFor(int userID, std::string_view name);

    // Sets the screen up over the base view that make() set up.
    bool initWithTarget(const wire::CMD_SC_SearchFriendBack& target, std::function<void()> back);

    const wire::CMD_SC_SearchFriendBack& target() const { return m_target; }

private:
    void onClickBack();
    void onClickSendVerification();
    void sendVerificationInfo();

    wire::CMD_SC_SearchFriendBack m_target{};
    std::function<void()> m_back;
    TextField* m_verification = nullptr;
};

}  // namespace zavolo
