/*
 * Turns the text typed as an invite code into a number, telling the user when it is empty or of
 * the wrong length, and sends the request to enter that table.
 */
#include "hall/ui/lobby/join/InviteCode.h"

#include <cstdio>

#include "core/Languages.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "hall/data/UserData.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {

std::optional<int> InviteCode::read(const std::string& typed) {
    if (typed.empty()) {
        MessageBox::Show(text("JoinGameMessage1"));
        return std::nullopt;
    }
    if (typed.size() != kBytes) {
        MessageBox::Show(text("JoinGameMessage2"));
        return std::nullopt;
    }
    int code = 0;
    // Six characters cannot overflow an int. The scan stops at the first non-digit, so "12ab56"
    // gives 12, while "abcdef" gives 0 without a message.
    if (std::sscanf(typed.c_str(), "%d", &code) != 1)
        return 0;
    return code;
}

void InviteCode::sendGetGameConfig(int code) {
    Loading::Show();
    if (!TexasHoldemSender::sendEnterTable(0, code, UserData::getInstance()->getUserID(), 0)) {
        // Only a failed send takes the indicator down here; after a successful one it stays up.
        Loading::Hide();
        MessageBox::Show(text("NetworkError"));
    }
}

}  // namespace zavolo
