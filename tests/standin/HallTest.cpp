#include <gtest/gtest.h>

#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/friends/FriendMessages.h"
#include "net/socket/ControlCommands.h"
#include "net/socket/Frame.h"
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

namespace cmd = zavolo::cmd;

constexpr const char* kAda = "008613800000001";
constexpr const char* kBruno = "008613800000002";
constexpr const char* kChen = "008613800000003";
constexpr const char* kDana = "008613800000004";
constexpr const char* kEmil = "008613800000005";
constexpr std::int32_t kRiverRats = 800001;
// Chat types for ChatReqHead::fromType: with kFriendChat the target is a user id, with kClubChat a
// club id.
constexpr std::uint8_t kFriendChat = 0;
constexpr std::uint8_t kClubChat = 2;

// A chat message as the client sends it: the head, the JSON text's length and the text.
std::vector<std::uint8_t> chatFrom(std::int32_t sender, std::int32_t target, std::uint8_t fromType,
                                   const std::string& json) {
    std::vector<std::uint8_t> body;
    // The length in front of the text counts the text alone, while bodyLength in the head counts
    // this prefix too. For {"text":"hi"} the prefix says 13, and bodyLength is 13 plus the size of
    // a WireInt.
    engine::append(body, engine::bytesOf(WireInt(static_cast<int>(json.size()))));
    body.insert(body.end(), json.begin(), json.end());
    std::vector<std::uint8_t> message;
    // The head goes first on the wire but is made last, because it needs the finished body's size.
    // That size must fit 16 bits, which the short texts used here do easily.
    engine::append(message, engine::bytesOf(wire::ChatReqHead{.fromType = fromType,
                                                              .senderID = sender,
                                                              .targetID = target,
                                                              .msgType = 1,
                                                              .bodyLength = static_cast<std::uint16_t>(body.size())}));
    engine::append(message, body);
    return message;
}

// The texts of the chat records of frames 105/10 among `frames`.
std::vector<std::string> chatTexts(const std::vector<RawPeer::Frame>& frames) {
    std::vector<std::string> texts;
    // The order of frames, and of records within a frame, is kept. A test therefore sees the same
    // list whether messages come one to a frame or several together.
    for (const RawPeer::Frame& frame : frames) {
        if (frame.mainId == cmd::kMainChat && frame.subId == cmd::chat::kChatMessages)
            wire::forEachChatRecord(frame.body,
                                    [&](const wire::ChatRecord& record) { texts.push_back(record.text()); });
    }
    return texts;
}

// The club as the user's club list shows it, when the user is a member.
std::optional<wire::CMD_CS_GetClubListBack> clubOf(RawPeer& peer, std::int32_t clubId) {
    // Asks afresh on every call, so the result shows the club as it stands now. No reply and a
    // reply without the club both give nothing.
    peer.send(cmd::kMainClub, cmd::club::kGetMyClubs);
    const auto clubs = peer.next(cmd::kMainClub, cmd::club::kMyClubs);
    for (std::size_t at = 0; clubs && at + sizeof(wire::CMD_CS_GetClubListBack) <= clubs->body.size();
         at += sizeof(wire::CMD_CS_GetClubListBack)) {
        const auto club = engine::readRecord<wire::CMD_CS_GetClubListBack>(std::span(clubs->body).subspan(at));
        if (club && club->clubID == clubId)
            return club;
    }
    return std::nullopt;
}

class Hall : public testing::Test {
protected:
    StandInProcess standIn{{"--manual-clock"}};
};

TEST_F(Hall, RelaysChatToFriendsAndClubMembersUnchangedButNeverBackToTheSender) {
    RawPeer ada(standIn.gamePort()), bruno(standIn.gamePort()), chen(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    const auto brunoId = bruno.signIn(standIn, kBruno);
    chen.signIn(standIn, kChen);

    // Bruno is a friend and a club member, so both messages are for him; Chen is only concerned by
    // the one to the club.
    ada.send(cmd::kMainChat, cmd::chat::kSendChat, chatFrom(adaId, brunoId, kFriendChat, R"({"text":"hi Bruno"})"));
    ada.send(cmd::kMainChat, cmd::chat::kSendChat, chatFrom(adaId, kRiverRats, kClubChat, R"({"text":"hi club"})"));
    EXPECT_TRUE(chatTexts(ada.drain()).empty());
    // The texts are compared as raw JSON, so a relay that parsed and rewrote them would fail on
    // any difference in spacing or order.
    EXPECT_EQ(chatTexts(bruno.drain()), (std::vector<std::string>{R"({"text":"hi Bruno"})", R"({"text":"hi club"})"}));
    EXPECT_EQ(chatTexts(chen.drain()), std::vector<std::string>{R"({"text":"hi club"})"});
}

TEST_F(Hall, KeepsChatForAUserWhoIsAwayUntilTheNextSignIn) {
    RawPeer ada(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    // Bruno has not signed in yet, so there is no reply to take his id from; his sign-in below
    // confirms the number.
    constexpr std::int32_t brunoId = 10002;
    ada.send(cmd::kMainChat, cmd::chat::kSendChat, chatFrom(adaId, brunoId, kFriendChat, R"({"text":"first"})"));
    ada.send(cmd::kMainChat, cmd::chat::kSendChat, chatFrom(adaId, kRiverRats, kClubChat, R"({"text":"club"})"));
    ada.drain();

    // Opened only now, so that both messages were sent while Bruno had no connection. The friend's
    // and the club's message must then come in the order they were sent.
    RawPeer bruno(standIn.gamePort());
    ASSERT_EQ(bruno.signIn(standIn, kBruno), brunoId);
    EXPECT_EQ(chatTexts(bruno.drain()), (std::vector<std::string>{R"({"text":"first"})", R"({"text":"club"})"}));

    // A new sign-in of the same user is what would bring kept messages again, if delivery had not
    // removed them.
    RawPeer again(standIn.gamePort());
    again.signIn(standIn, kBruno);
    EXPECT_TRUE(chatTexts(again.drain()).empty()) << "once delivered, gone";
}

TEST_F(Hall, DropsChatInAnotherUsersNameAndRefusesAStranger) {
    RawPeer ada(standIn.gamePort()), bruno(standIn.gamePort()), dana(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    const auto brunoId = bruno.signIn(standIn, kBruno);
    const auto danaId = dana.signIn(standIn, kDana);

    // Dana is nobody's friend: in Ada's name, and in her own, to Bruno.
    dana.send(cmd::kMainChat, cmd::chat::kSendChat, chatFrom(adaId, brunoId, kFriendChat, R"({"text":"forged"})"));
    dana.send(cmd::kMainChat, cmd::chat::kSendChat, chatFrom(danaId, brunoId, kFriendChat, R"({"text":"stranger"})"));
    const auto refused = dana.next(cmd::kMainSelf, cmd::self::kRelationshipError);
    ASSERT_TRUE(refused);
    const auto error = engine::readRecord<wire::RelationshipError>(refused->body);
    ASSERT_TRUE(error);
    // The refusal names the user the message was meant for, not its sender.
    EXPECT_EQ(error->targetID, brunoId);
    dana.drain();
    // Neither text may have reached Bruno, whatever Dana was told.
    EXPECT_TRUE(chatTexts(bruno.drain()).empty());
}

TEST_F(Hall, LetsOnlyTheFounderRemoveMembersOrChangeTheClub) {
    RawPeer ada(standIn.gamePort()), bruno(standIn.gamePort()), chen(standIn.gamePort());
    ada.signIn(standIn, kAda);
    bruno.signIn(standIn, kBruno);
    const auto chenId = chen.signIn(standIn, kChen);

    // The member comes first and the club second here.
    bruno.send(cmd::kMainClub, cmd::club::kDeleteClubMember, wire::TwoIdReq{.first = chenId, .second = kRiverRats});
    bruno.send(cmd::kMainClub, cmd::club::kClubSetting,
               wire::ClubSettingReq{.userID = 10002, .clubID = kRiverRats, .name = "Bruno's now", .introduce = ""});
    // Commands on different sockets have no order among themselves, so Bruno's connection is
    // drained before Chen asks for the club.
    bruno.drain();
    // One look checks both attempts: Chen finds the club only while still a member, and its name
    // shows whether the setting was changed.
    const auto club = clubOf(chen, kRiverRats);
    ASSERT_TRUE(club);
    EXPECT_EQ(club->clubName.str(), "River Rats");

    // The same command from the founder works, and both the founder and the removed member are
    // told.
    ada.send(cmd::kMainClub, cmd::club::kDeleteClubMember, wire::TwoIdReq{.first = chenId, .second = kRiverRats});
    EXPECT_TRUE(ada.next(cmd::kMainClub, cmd::club::kMemberRemoved));
    EXPECT_TRUE(chen.next(cmd::kMainClub, cmd::club::kMemberRemoved));
    EXPECT_FALSE(clubOf(chen, kRiverRats));
}

TEST_F(Hall, ShowsAClubWholeToItsMembersAndInShortToAnybodyWithTheirStanding) {
    RawPeer ada(standIn.gamePort()), dana(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    dana.signIn(standIn, kDana);

    // Dana asks for the whole club, its members and its short form, in that order. Only the last
    // may be answered.
    dana.send(cmd::kMainClub, cmd::club::kGetClubData, wire::TwoIdReq{.first = 10004, .second = kRiverRats});
    dana.send(cmd::kMainClub, cmd::club::kGetClubMember,
              wire::ThreeIdReq{.first = kRiverRats, .second = 0, .third = 10});
    dana.send(cmd::kMainClub, cmd::club::kGetClubSimpleData, wire::TwoIdReq{.first = 10004, .second = kRiverRats});
    // Waits for whichever of the three answers comes first. Had either of the first two requests
    // been granted, its frame would come ahead of the short form and fail the check on subId.
    const auto simple = dana.nextOf({{cmd::kMainClub, cmd::club::kClubData},
                                     {cmd::kMainClub, cmd::club::kMembers},
                                     {cmd::kMainClub, cmd::club::kSimpleData}});
    ASSERT_TRUE(simple);
    ASSERT_EQ(simple->subId, cmd::club::kSimpleData) << "an outsider gets the club in short only";
    const auto club = engine::readRecord<wire::CMD_SC_GetClubSimpleInfoBack>(simple->body);
    ASSERT_EQ(simple->body.size(), sizeof(wire::CMD_SC_GetClubSimpleInfoBack));
    EXPECT_EQ(club->clubName.str(), "River Rats");
    EXPECT_EQ(club->memberCount, 3);
    EXPECT_EQ(club->createrName.str(), "Ada");
    // The short form is followed by a frame of its own with the asker's standing; 0 is that of
    // Dana, who does not belong to the club.
    const auto standing = dana.next(cmd::kMainClub, cmd::club::kBelonging);
    ASSERT_TRUE(standing);
    EXPECT_EQ(engine::readRecord<wire::ClubBelongBack>(standing->body)->relation, 0);

    ada.send(cmd::kMainClub, cmd::club::kGetClubData, wire::TwoIdReq{.first = adaId, .second = kRiverRats});
    const auto whole = ada.next(cmd::kMainClub, cmd::club::kClubData);
    ASSERT_TRUE(whole);
    // The body must be exactly one record long, so a server that adds or leaves out a field is
    // noticed before the values are read.
    ASSERT_EQ(whole->body.size(), sizeof(wire::CMD_SC_GetClubInfoBack));
    const auto record = engine::readRecord<wire::CMD_SC_GetClubInfoBack>(whole->body);
    EXPECT_EQ(record->createrID, adaId);
    EXPECT_EQ(record->createrName.str(), "Ada");
    EXPECT_EQ(record->newAlerts, 1);
    EXPECT_EQ(record->verification, 1);
    EXPECT_EQ(record->cardID, kRiverRats);

    // Pages of members, from an offset.
    ada.send(cmd::kMainClub, cmd::club::kGetClubMember,
             wire::ThreeIdReq{.first = kRiverRats, .second = 1, .third = 10});
    // Offset 1 skips Ada, the first of the three members, so Bruno and Chen are left although ten
    // were asked for.
    const auto page = ada.next(cmd::kMainClub, cmd::club::kMembers);
    ASSERT_TRUE(page);
    const auto members = engine::readRecords<wire::CMD_SC_GetClubMemberInfoBack>(page->body);
    ASSERT_EQ(members.size(), 2U);
    EXPECT_EQ(members[0].name.str(), "Bruno");
    EXPECT_EQ(members[1].userID, 10003);
}

TEST_F(Hall, TakesAMemberAtOnceWhileTheFounderLetsTheClubAskNobody) {
    RawPeer ada(standIn.gamePort()), dana(standIn.gamePort()), bruno(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    const auto danaId = dana.signIn(standIn, kDana);
    bruno.signIn(standIn, kBruno);

    // Flag 0 turns off the founder's approval of new members. Bruno is a member but not the
    // founder, so his attempt must have no effect.
    bruno.send(cmd::kMainClub, cmd::club::kClubMemberVerification,
               wire::TwoIdFlagReq{.first = 10002, .second = kRiverRats, .flag = 0});
    bruno.send(cmd::kMainClub, cmd::club::kGetClubData, wire::TwoIdReq{.first = 10002, .second = kRiverRats});
    // The request for the club's data follows the attempt on the same connection. An accepted
    // change would be answered first and be caught by the subId check; the data must still show
    // verification as 1.
    const auto seen =
        bruno.nextOf({{cmd::kMainClub, cmd::club::kNewMemberVerification}, {cmd::kMainClub, cmd::club::kClubData}});
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->subId, cmd::club::kClubData);
    EXPECT_EQ(engine::readRecord<wire::CMD_SC_GetClubInfoBack>(seen->body)->verification, 1) << "only the founder";
    ada.send(cmd::kMainClub, cmd::club::kClubMemberVerification,
             wire::TwoIdFlagReq{.first = adaId, .second = kRiverRats, .flag = 0});
    const auto answer = ada.next(cmd::kMainClub, cmd::club::kNewMemberVerification);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body.size(), sizeof(wire::ClubVerificationBack));
    EXPECT_EQ(engine::readRecord<wire::ClubVerificationBack>(answer->body)->on, 0);

    dana.send(cmd::kMainClub, cmd::club::kApplyJoinClub,
              wire::ApplyReq{.userID = danaId, .targetID = kRiverRats, .text = "hi"});
    // Dana is in without any answer from Ada. With verification on, the request would have waited
    // in the founder's list.
    ASSERT_TRUE(dana.next(cmd::kMainClub, cmd::club::kClubJoined));
    // The founder did nothing this time, yet still gets the new member's record, so that a member
    // list on display can be kept up to date.
    const auto added = ada.next(cmd::kMainClub, cmd::club::kMemberAdded);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->body.size(), sizeof(wire::CMD_SC_GetClubMemberInfoBack));
    EXPECT_EQ(engine::readRecord<wire::CMD_SC_GetClubMemberInfoBack>(added->body)->name.str(), "Dana");
    EXPECT_TRUE(clubOf(dana, kRiverRats));
}

TEST_F(Hall, ListsTheClubsThatFitAFrameWhenThereAreMore) {
    RawPeer ada(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    // The division rounds down to whole records: a payload of 1000 bytes and records of 300 would
    // give 3. Ada is in River Rats already, so adding this many clubs makes at least one more than
    // fits.
    constexpr std::size_t kFitting = frame::kMaxPayload / sizeof(wire::CMD_CS_GetClubListBack);
    // More clubs than a founder may make himself, and more than fit one frame.
    ASSERT_NE(
        standIn.hook("/standin/club?mid=" + std::to_string(adaId) + "&name=Another&count=" + std::to_string(kFitting)),
        "");
    // Both lists hold the same kind of record and must keep to the same limit.
    for (const int subId : {cmd::club::kGetMyClubs, cmd::club::kClubRecommend}) {
        ada.send(cmd::kMainClub, static_cast<std::uint16_t>(subId));
        const auto clubs = ada.next(
            cmd::kMainClub, subId == cmd::club::kGetMyClubs ? cmd::club::kMyClubs : cmd::club::kRecommendedClubs);
        ASSERT_TRUE(clubs) << subId;
        // The list is cut between records: the frame is filled with as many whole ones as it can
        // hold, and no part of another.
        EXPECT_EQ(clubs->body.size(), kFitting * sizeof(wire::CMD_CS_GetClubListBack));
    }
}

TEST_F(Hall, ASecondSignInLogsTheFirstConnectionOut) {
    RawPeer first(standIn.gamePort()), second(standIn.gamePort());
    first.signIn(standIn, kAda);
    second.signIn(standIn, kAda);
    // The notice has to be read before the close is checked, because the first connection must
    // learn why it ends and not just be dropped.
    const auto out = first.next(cmd::kMainLogin, cmd::login::kLogonOut);
    ASSERT_TRUE(out);
    EXPECT_TRUE(first.closedByServer());
    second.drain();
}

TEST_F(Hall, SendsHeartbeatsOnItsClockAndAnswersTheProbe) {
    RawPeer peer(standIn.gamePort());
    peer.signIn(standIn, kAda);
    // The probe is answered with the same command and does not depend on the clock, which has not
    // been moved yet.
    peer.send(control::kMainId, control::kCheckConnect);
    EXPECT_TRUE(peer.next(control::kMainId, control::kCheckConnect));
    // Moving the clock to ten seconds makes the heartbeat due at once, so the test spends no real
    // time waiting.
    standIn.setClock(10000);
    EXPECT_TRUE(peer.next(control::kMainId, control::kHeartbeat));
}

TEST_F(Hall, ClosesAConnectionThatSendsBrokenFramesOrSpeaksBeforeSigningIn) {
    // Each case has a label for the failure message and a function that does the one wrong thing
    // on a new connection.
    const struct {
        const char* what;
        std::function<void(RawPeer&)> send;
    } cases[] = {
        {"a frame that fails its check",
         [](RawPeer& peer) {
             // The vector's own name already hides the frame namespace inside its initializer, so
             // the constant needs the zavolo:: in front. The length is right for a sign-in, which
             // leaves the check as the reason for refusal.
             std::vector<std::uint8_t> frame(zavolo::frame::kMinSize + sizeof(wire::LoginReq), 0x5A);
             zavolo::Common_MappedBuffer(frame.data(), static_cast<int>(frame.size()));
             // Inverted after the buffer has been mapped, so that the frame no longer agrees with
             // what the mapping worked out.
             frame[1] ^= 0xFF;
             peer.sendRaw(frame);
         }},
        {"a frame longer than any",
         [](RawPeer& peer) {
             // Only these four bytes are sent, with 65535 as the length. The server must refuse on
             // the length alone and not wait for the rest.
             peer.sendRaw(std::vector<std::uint8_t>{1, 0, 0xFF, 0xFF});
         }},
        {"a frame shorter than its head",
         [](RawPeer& peer) {
             // A length of 3 is less than the four bytes already sent, so no frame can be that
             // short.
             peer.sendRaw(std::vector<std::uint8_t>{1, 0, 3, 0});
         }},
        {"a hall command before signing in",
         [](RawPeer& peer) { peer.send(cmd::kMainFriend, cmd::friends::kGetFriendList); }},
        {"a sign-in too short to read", [](RawPeer& peer) { peer.send(cmd::kMainLogin, cmd::login::kLogin); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        RawPeer peer(standIn.gamePort());
        each.send(peer);
        EXPECT_TRUE(peer.closedByServer());
    }
    // After all the bad input the same process must still take an ordinary sign-in and give Ada
    // her usual id.
    RawPeer after(standIn.gamePort());
    EXPECT_EQ(after.signIn(standIn, kAda), 10001);
}

// Who asked `peer` to be friends, with the state of each request, as the request list gives them.
std::vector<std::pair<std::string, std::int32_t>> friendRequests(RawPeer& peer) {
    peer.send(cmd::kMainFriend, cmd::friends::kGetNewFriendList);
    const auto reply = peer.next(cmd::kMainFriend, cmd::friends::kNewFriendList);
    std::vector<std::pair<std::string, std::int32_t>> requests;
    // A body that is not a whole number of records counts as no list at all, so a malformed reply
    // fails any test that expects entries. It also lets the loop below run to the end of the body
    // without checking for a partial record.
    if (!reply || reply->body.size() % sizeof(wire::CMD_SC_GetApplyListBack) != 0)
        return requests;
    for (std::size_t at = 0; at < reply->body.size(); at += sizeof(wire::CMD_SC_GetApplyListBack)) {
        const auto record = engine::readRecord<wire::CMD_SC_GetApplyListBack>(std::span(reply->body).subspan(at));
        requests.emplace_back(record->nickname.str(), record->state);
    }
    return requests;
}

TEST_F(Hall, ListsFriendRequestsWaitingFirstAndTakesThemOffTheList) {
    RawPeer ada(standIn.gamePort()), emil(standIn.gamePort());
    const auto adaId = ada.signIn(standIn, kAda);
    const auto emilId = emil.signIn(standIn, kEmil);
    emil.send(cmd::kMainFriend, cmd::friends::kApplyAddFriend,
              wire::ApplyReq{.userID = emilId, .targetID = adaId, .text = "Emil here"});
    // Ada's notice shows that Emil's request has arrived. Without waiting for it, her list could
    // be asked for before his command, sent on another socket, was handled.
    ASSERT_TRUE(ada.next(cmd::kMainLogin, cmd::login::kRedSignBack));
    // Dana's request is there from the start, so she comes before Emil while both are waiting.
    EXPECT_EQ(friendRequests(ada), (std::vector<std::pair<std::string, std::int32_t>>{{"Dana", 0}, {"Emil", 0}}));

    constexpr std::int32_t danaId = 10004;
    ada.send(cmd::kMainFriend, cmd::friends::kAgreeAddFriend,
             wire::TwoIdFlagReq{.first = adaId, .second = danaId, .flag = 1});
    ASSERT_TRUE(ada.next(cmd::kMainFriend, cmd::friends::kFriendAdded));
    // An answered request stays listed but moves behind the waiting ones: Dana, now in state 1,
    // falls from first to second.
    EXPECT_EQ(friendRequests(ada), (std::vector<std::pair<std::string, std::int32_t>>{{"Emil", 0}, {"Dana", 1}}));

    // Only the list's owner takes requests off it, and only those that are on it.
    emil.send(cmd::kMainFriend, cmd::friends::kDelNewFriendItem, wire::TwoIdReq{.first = adaId, .second = emilId});
    // User 10002 is not on the list, so this must stay unanswered. An answer would be the first
    // one read in the loop below and would name the wrong applicant.
    ada.send(cmd::kMainFriend, cmd::friends::kDelNewFriendItem, wire::TwoIdReq{.first = adaId, .second = 10002});
    // One waiting and one accepted request are removed, as both kinds can be taken off.
    for (const std::int32_t applicant : {emilId, danaId}) {
        ada.send(cmd::kMainFriend, cmd::friends::kDelNewFriendItem,
                 wire::TwoIdReq{.first = adaId, .second = applicant});
        const auto removed = ada.next(cmd::kMainFriend, cmd::friends::kNewFriendRemoved);
        ASSERT_TRUE(removed);
        const auto record = engine::readRecord<wire::NewFriendRemovedBack>(removed->body);
        EXPECT_EQ(record->applicantID, applicant);
    }
    EXPECT_TRUE(friendRequests(ada).empty());
}

TEST_F(Hall, IgnoresSignedInCommandsTooShortToRead) {
    RawPeer peer(standIn.gamePort());
    peer.signIn(standIn, kAda);
    // Only the first entry spells out std::pair, and the type of the whole list is deduced from
    // it. There is one command for each main id tried, and each of them expects a record longer
    // than the single byte sent.
    for (const auto& [mainId, subId] : {std::pair{cmd::kMainUserSetting, cmd::user_setting::kUserInfo},
                                        {cmd::kMainFriend, cmd::friends::kApplyAddFriend},
                                        {cmd::kMainClub, cmd::club::kCreateClub},
                                        {cmd::kMainChat, cmd::chat::kSendChat},
                                        {cmd::kMainStandings, cmd::standings::kGameStandings},
                                        {cmd::kMainClubGame, cmd::club_game::kGetGameList},
                                        {cmd::kMainGameUser, cmd::game_user::kCreateTable},
                                        {cmd::kMainGame, cmd::game::kAddScore}})
        peer.send(static_cast<std::uint16_t>(mainId), static_cast<std::uint16_t>(subId), std::vector<std::uint8_t>{1});
    // Unlike a sign-in that is too short, these commands must not cost the user the connection, so
    // it has to remain readable after all of them.
    EXPECT_NO_THROW(peer.drain());
}

}  // namespace
}  // namespace zavolo
