#include <gtest/gtest.h>

#include <algorithm>

#include "hall/data/clubs/ClubMessages.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

namespace cmd = zavolo::cmd;

constexpr const char* kAda = "008613800000001";
constexpr const char* kBruno = "008613800000002";
constexpr const char* kDana = "008613800000004";
constexpr std::int32_t kRiverRats = 800001;
constexpr std::int32_t kEmil = 10005;

// A missing frame and an empty body both give an empty vector. A test that expects records must
// therefore check the size before it indexes into the result.
template <engine::PlainRecord T>
std::vector<T> recordsOf(const std::optional<RawPeer::Frame>& frame) {
    std::vector<T> records;
    for (std::size_t at = 0; frame && at + sizeof(T) <= frame->body.size(); at += sizeof(T))
        records.push_back(*engine::readRecord<T>(std::span(frame->body).subspan(at)));
    return records;
}

// Tells whether a club frame of this kind is among those drained. One call after several commands
// covers them all.
bool sent(RawPeer& peer, std::uint16_t subId) {
    const auto frames = peer.drain();
    return std::ranges::any_of(
        frames, [&](const RawPeer::Frame& frame) { return frame.mainId == cmd::kMainClub && frame.subId == subId; });
}

// River Rats: Ada founded it, Bruno and Chen are members, and Emil asks to join.
class HallClubs : public testing::Test {
protected:
    // The offset counts members, not pages: offset 20 with count 10 asks for the members from the
    // twenty-first on.
    std::vector<wire::CMD_SC_GetClubMemberInfoBack> members(RawPeer& peer, int offset, int count) {
        peer.send(cmd::kMainClub, cmd::club::kGetClubMember,
                  wire::ThreeIdReq{.first = kRiverRats, .second = offset, .third = count});
        return recordsOf<wire::CMD_SC_GetClubMemberInfoBack>(peer.next(cmd::kMainClub, cmd::club::kMembers));
    }
    std::vector<wire::CMD_SC_GetClubApplyListBack> requests(RawPeer& peer) {
        peer.send(cmd::kMainClub, cmd::club::kClubMessage, wire::IdReq{.id = kRiverRats});
        return recordsOf<wire::CMD_SC_GetClubApplyListBack>(peer.next(cmd::kMainClub, cmd::club::kJoinApplications));
    }

    StandInProcess standIn{{"--manual-clock"}};
};

TEST_F(HallClubs, ListsTheMembersAPageAtATimeToMembersOnly) {
    // The hook adds 22 players to the three founding members, 25 in all. Players are numbered from
    // 1 behind Ada, Bruno and Chen, so index 3 is "Player 1".
    ASSERT_NE(standIn.hook("/standin/crowd?cid=800001&members=22"), "");
    RawPeer bruno(standIn.gamePort()), dana(standIn.gamePort());
    bruno.signIn(standIn, kBruno);
    dana.signIn(standIn, kDana);

    const auto first = members(bruno, 0, 10);
    ASSERT_EQ(first.size(), 10U);
    EXPECT_EQ(first[0].name.str(), "Ada");
    EXPECT_EQ(first[3].name.str(), "Player 1");
    // Only indexes 20 to 24 are left of the 25, so a request for ten gives five. Offset 25 is just
    // past the end and gives none.
    const auto last = members(bruno, 20, 10);
    ASSERT_EQ(last.size(), 5U);
    EXPECT_EQ(last.back().name.str(), "Player 22");
    EXPECT_TRUE(members(bruno, 25, 10).empty());

    dana.send(cmd::kMainClub, cmd::club::kGetClubMember,
              wire::ThreeIdReq{.first = kRiverRats, .second = 0, .third = 10});
    EXPECT_FALSE(sent(dana, cmd::club::kMembers)) << "not a member";
}

TEST_F(HallClubs, KeepsAnsweredRequestsMarkedUntilTheFounderDeletesThem) {
    // One made-up applicant joins Emil, who is already waiting, so two requests are listed, Emil's
    // first.
    ASSERT_NE(standIn.hook("/standin/crowd?cid=800001&applicants=1"), "");
    RawPeer ada(standIn.gamePort()), bruno(standIn.gamePort());
    ada.signIn(standIn, kAda);
    bruno.signIn(standIn, kBruno);

    auto listed = requests(ada);
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[0].userID, kEmil);
    EXPECT_EQ(listed[0].message.str(), "Let me in, I bring chips.");
    EXPECT_EQ(listed[0].state, 0);
    // The made-up applicant's id is not known beforehand, so it is taken from the list for the
    // later answers.
    const std::int32_t player = listed[1].userID;

    // Somebody else neither sees the requests nor answers or deletes them.
    bruno.send(cmd::kMainClub, cmd::club::kClubMessage, wire::IdReq{.id = kRiverRats});
    bruno.send(cmd::kMainClub, cmd::club::kClubMessageAccept,
               wire::TwoIdFlagReq{.first = kEmil, .second = kRiverRats, .flag = 1});
    // The order of ids differs between the two commands: an answer names the applicant and then
    // the club, a deletion the club and then the applicant.
    bruno.send(cmd::kMainClub, cmd::club::kClubMessageDelete, wire::TwoIdReq{.first = kRiverRats, .second = kEmil});
    EXPECT_FALSE(sent(bruno, cmd::club::kJoinApplications));
    // Ada's list shows that Bruno's answer and deletion changed nothing, which his own silent
    // connection could not prove.
    EXPECT_EQ(requests(ada).size(), 2U);

    // Approving sends the new member's record; declining answers nothing. Both stay listed with their answer, once.
    ada.send(cmd::kMainClub, cmd::club::kClubMessageAccept,
             wire::TwoIdFlagReq{.first = kEmil, .second = kRiverRats, .flag = 1});
    const auto joined =
        recordsOf<wire::CMD_SC_GetClubMemberInfoBack>(ada.next(cmd::kMainClub, cmd::club::kMemberAdded));
    ASSERT_EQ(joined.size(), 1U);
    EXPECT_EQ(joined[0].userID, kEmil);
    EXPECT_EQ(joined[0].name.str(), "Emil");
    ada.send(cmd::kMainClub, cmd::club::kClubMessageAccept,
             wire::TwoIdFlagReq{.first = player, .second = kRiverRats, .flag = 0});
    // Emil is approved a second time. The check below covers this and the decline before it, as
    // neither may announce a new member.
    ada.send(cmd::kMainClub, cmd::club::kClubMessageAccept,
             wire::TwoIdFlagReq{.first = kEmil, .second = kRiverRats, .flag = 1});
    EXPECT_FALSE(sent(ada, cmd::club::kMemberAdded)) << "an answered request is not answered again";
    listed = requests(ada);
    ASSERT_EQ(listed.size(), 2U);
    // State 0 is a waiting request, 1 an approved one and 2 a declined one.
    EXPECT_EQ(listed[0].state, 1);
    EXPECT_EQ(listed[1].state, 2);

    ada.send(cmd::kMainClub, cmd::club::kClubMessageDelete, wire::TwoIdReq{.first = kRiverRats, .second = player});
    const auto removed = ada.next(cmd::kMainClub, cmd::club::kApplicationRemoved);
    ASSERT_TRUE(removed);
    const auto record = engine::readRecord<wire::ClubApplicationRemovedBack>(removed->body);
    EXPECT_EQ(record->clubID, kRiverRats);
    EXPECT_EQ(record->userID, player);
    // Deleting takes off just the named request; Emil's approved one stays listed.
    EXPECT_EQ(requests(ada).size(), 1U);
}

}  // namespace
}  // namespace zavolo
