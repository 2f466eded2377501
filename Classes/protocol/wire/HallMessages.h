#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/wire/Wire.h"

// The hall messages that the server sends: signing in (101), standings (107), the user's own data (204) and system
// tips (206). Hall chat (105/10) is in ChatRecords.h. A text that ends a record runs on to the payload's end.
namespace zavolo::wire {

// 101/1; the signature follows as text.
struct LoginSuccess {
    WireInt userID;
    std::uint8_t gender;
    WireInt vipGrade;
    WireInt faceID;
    FixedText<64> name;
    FixedText<12> area;
    WireI64 score;
    WireI64 diamond;
    std::uint8_t unused[20];
};
static_assert(sizeof(LoginSuccess) == 125);
static_assert(offsetof(LoginSuccess, name) == 13 && offsetof(LoginSuccess, score) == 89);

// 101/2
struct LoginFailure {
    WireInt errorCode;
};
static_assert(sizeof(LoginFailure) == 4);

// 101/3 a forced log-out, 101/4 the answer to a re-login, 101/6 whether a daily reward waits.
struct ByteCode {
    std::uint8_t code;
};
static_assert(sizeof(ByteCode) == 1);

// 101/5
struct RedSign {
    std::uint8_t unused[4];
    WireInt clubID;
    std::uint8_t friendFlag;
    std::uint8_t clubFlag;
};
static_assert(sizeof(RedSign) == 10);

// 107/1
struct PlayerStandings {
    WireInt playerID;
    WireInt gameCount;
    WireInt totalHandCount;
    WireInt winHandCount;
    WireInt enterPool;
    WireInt enterPoolWin;
    WireInt winScore;
};
static_assert(sizeof(PlayerStandings) == 28);

// 107/2: after a flag byte, games one after another, each followed by `playersLength` bytes of its players.
struct GameStandings {
    WireInt playerID;
    WireInt winScore;
    WireU16 from;
    FixedText<64> targetName;
    WireInt gameCode;
    FixedText<64> gameName;
    WireInt gameTime;
    // Seconds since the epoch.
    WireInt createTime;
    WireInt endTime;
    WireInt createrID;
    FixedText<64> createrName;
    WireInt createrFaceID;
    WireU16 smallBlind;
    WireU16 totalHandCount;
    WireInt totalBuyScore;
    WireInt gameMaxPot;
    WireInt insureWinScore;
    WireInt mvpPlayerID;
    WireInt mvpPlayerFaceID;
    FixedText<64> mvpPlayerName;
    WireInt bigBuyScorePlayerID;
    WireInt bigBuyScorePlayerFaceID;
    FixedText<64> bigBuyScorePlayerName;
    WireInt bigFishPlayerID;
    WireInt bigFishPlayerFaceID;
    FixedText<64> bigFishPlayerName;
    WireU16 playersLength;
};
static_assert(sizeof(GameStandings) == 460);
static_assert(offsetof(GameStandings, createrFaceID) == 222 && offsetof(GameStandings, bigFishPlayerName) == 394);

struct GameStandingsPlayer {
    WireInt playerID;
    FixedText<64> name;
    WireInt buyScore;
    WireInt winScore;
};
static_assert(sizeof(GameStandingsPlayer) == 76);

// 204/1; the signature, at most 128 bytes, follows.
struct OwnProfile {
    WireInt userID;
    FixedText<64> name;
    WireInt gender;
};
static_assert(sizeof(OwnProfile) == 72);
inline constexpr std::size_t kSignatureWidth = 128;

// 204/2
struct ScoreAndDiamond {
    WireInt userID;
    WireInt score;
    WireInt diamond;
};
static_assert(sizeof(ScoreAndDiamond) == 12);

// 204/3
struct ChatRelation {
    std::uint8_t fromType;
    WireInt targetID;
    std::uint8_t checkResult;
};
static_assert(sizeof(ChatRelation) == 6);

// 204/5
struct DailyRewardClaimed {
    WireInt amount;
};
static_assert(sizeof(DailyRewardClaimed) == 4);

// 204/6
struct RelationshipError {
    std::uint8_t fromType;
    std::uint8_t errorCode;
    WireInt targetID;
};
static_assert(sizeof(RelationshipError) == 6);

// 206/1; the message follows as text.
struct SystemTip {
    WireU16 id;
};
static_assert(sizeof(SystemTip) == 2);

}  // namespace zavolo::wire
