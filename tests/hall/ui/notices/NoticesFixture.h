#pragma once

#include <string>

#include "hall/data/message/ChatMsgData.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {

class MainView;
class UINoticeItem;
class UINoticeList;

// The hall of a signed-in user on a live hall connection (peer 0 of the frame server), with the moments tab's
// notice list, and messages as the server relays them.
class NoticesRoad : public HallRoad {
protected:
    static constexpr int kBruno = 57;
    static constexpr const char* kBrunoName = "Bruno";
    static constexpr int kClub = 880;
    static constexpr const char* kClubName = "River Rats";

    NoticesRoad();

    void openHall();
    MainView* mainView() const;
    UINoticeList* notices() const;
    UINoticeItem* row(const std::string& key) const;
    static std::string chatKey(int target);
    // The count on the moments tab, 0 while it is hidden.
    int badge() const;
    // What a row shows on its badge, "" while it is hidden.
    static std::string rowBadge(const UINoticeItem& row);

    // A text that Bruno, or somebody in the club, wrote to the user, as the server relays it; waits until the store
    // has announced it. A club message goes to kClub unless `club` says otherwise.
    void receive(ChatMsgData::ChatMsgFrom from, const std::string& text, int sender = kBruno, int club = kClub);
    void tapNode(const Node& node);
};

}  // namespace zavolo
