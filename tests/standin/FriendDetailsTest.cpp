#include <gtest/gtest.h>

#include "hall/data/friends/FriendMessages.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

constexpr const char* kAda = "008613800000001";
constexpr std::int32_t kChen = 10003;
constexpr std::int32_t kDana = 10004;

// Reads whole records only: bytes left over that are too few for a record are passed over without
// a sign, so a caller that cares must check the size of the body as well.
std::vector<std::string> clubNames(std::span<const std::uint8_t> records) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at + sizeof(wire::CMD_SC_GetFriendClubListBack) <= records.size();
         at += sizeof(wire::CMD_SC_GetFriendClubListBack))
        names.push_back(engine::readRecord<wire::CMD_SC_GetFriendClubListBack>(records.subspan(at))->clubName.str());
    return names;
}

class FriendDetails : public testing::Test {
protected:
    StandInProcess standIn{{"--manual-clock"}};
};

TEST_F(FriendDetails, AnswerTheHeadWithTheClubsAndThenTheClubsAlone) {
    RawPeer ada(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    // Chen is a friend with two clubs; Dana is neither a friend nor in a club, which covers the
    // empty signature and the empty list.
    const struct {
        std::int32_t who;
        bool isFriend;
        const char* name;
        std::int64_t score;
        const char* signature;
        std::vector<std::string> clubs;
    } cases[] = {
        {kChen, true, "Chen Wei", 30000, "Tight and patient.", {"River Rats", "Zavolo Official"}},
        {kDana, false, "Dana", 8000, "", {}},
    };
    for (const auto& each : cases) {
        ada.send(cmd::kMainFriend, cmd::friends::kGetFriendData, wire::TwoIdReq{.first = adaId, .second = each.who});
        const auto details = ada.next(cmd::kMainFriend, cmd::friends::kFriendInfo);
        ASSERT_TRUE(details) << each.name;
        const auto head = engine::readRecord<wire::CMD_SC_GetFriendInfoBack>(details->body);
        ASSERT_TRUE(head) << each.name;
        EXPECT_EQ(head->userID, each.who);
        EXPECT_EQ(head->isFriend != 0, each.isFriend) << each.name;
        EXPECT_EQ(head->nickname.str(), each.name);
        EXPECT_EQ(head->score, each.score) << each.name;
        EXPECT_EQ(head->signature.str(), each.signature);
        const auto after = std::span(details->body).subspan(sizeof(wire::CMD_SC_GetFriendInfoBack));
        EXPECT_EQ(clubNames(after), each.clubs) << each.name;

        // This frame is due even without clubs: for Dana it must still come, with an empty body.
        const auto clubs = ada.next(cmd::kMainFriend, cmd::friends::kFriendClubs);
        ASSERT_TRUE(clubs) << each.name;
        EXPECT_EQ(clubNames(clubs->body), each.clubs) << each.name;
        // Catches stray bytes behind the last record, which clubNames() would not show.
        EXPECT_EQ(clubs->body.size(), each.clubs.size() * sizeof(wire::CMD_SC_GetFriendClubListBack));
    }
}

TEST_F(FriendDetails, AreNotGivenInAnotherUsersNameOrForNobody) {
    RawPeer ada(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    // The first id must be the asker's own. Here Ada's connection names Dana first, and the next
    // request asks for 4242, whom nobody signs in as.
    ada.send(cmd::kMainFriend, cmd::friends::kGetFriendData, wire::TwoIdReq{.first = kDana, .second = kChen});
    ada.send(cmd::kMainFriend, cmd::friends::kGetFriendData, wire::TwoIdReq{.first = adaId, .second = 4242});
    for (const RawPeer::Frame& frame : ada.drain())
        EXPECT_NE(frame.mainId, cmd::kMainFriend) << frame.subId;
}

}  // namespace
}  // namespace zavolo
