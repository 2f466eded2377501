/*
 * Turns frames of the hall connection into stored state and notifications. handleMessage chooses a
 * handler by main id and the handler chooses a step by sub id; a step that decodes the payload
 * itself first takes a fixed record from its start, so a payload too short for that record changes
 * nothing. Loose text or further records follow the fixed part and are reached through its size.
 * Where a step both stores and posts, it stores first, so a listener that reads the shared data
 * finds the new values. The result says whether the message counted as handled, and each handler
 * has its own rule for that.
 */
#include "protocol/hall/HallMessageController.h"

#include <string>
#include <string_view>

#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/message/ChatMsgFactory.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/shop/ShopDataManager.h"
#include "hall/data/standings/GameStandingsList.h"
#include "hall/data/standings/PlayerStandingsData.h"
#include "platform/QzSoundRecord.h"
#include "protocol/table/GameMessageController.h"
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallMessages.h"

namespace zavolo {
namespace {

using namespace cmd;
namespace note = notification;

// Posted for each login failure whatever the error code, which goes to the log alone. The view
// covers a string literal, which lives as long as the program, so the posted bytes outlast
// subLoginFaile.
constexpr std::string_view kLoginFailedText = "Login failed";

// A null pointer gives an empty view whatever `len` says: null with a length of 12 becomes 0
// bytes, which read() turns away as shorter than its record. The view owns nothing and points into
// the caller's buffer.
ByteView payloadOf(void* data, unsigned short len) {
    return data ? ByteView(static_cast<const std::uint8_t*>(data), len) : ByteView();
}

// The record at the payload's start, or nothing (logged) when the payload is shorter.
template <PlainRecord Record>
std::optional<Record> read(ByteView payload, std::string_view handler) {
    auto record = readRecord<Record>(payload);
    if (!record)
        logWarning("HallMessageController::{} {} bytes, shorter than {}", handler, payload.size(), sizeof(Record));
    return record;
}

// The text at `offset`, up to its first zero byte, `width` bytes or the payload's end.
std::string textAt(ByteView payload, std::size_t offset, std::size_t width = std::string_view::npos) {
    // An offset equal to the payload's size is normal: the record then ends the message and its
    // text is empty. The check must precede subspan, whose offset may not pass the end.
    if (offset >= payload.size())
        return {};
    // Both limits clamp: substr accepts a width past the end, and find returns npos without a zero
    // byte, which keeps the whole piece. With a width of 4, the bytes `abcdef` give `abcd`, while
    // `ab`, a zero byte and `cd` give `ab`.
    const std::string_view text = textOf(payload.subspan(offset)).substr(0, width);
    return std::string(text.substr(0, text.find('\0')));
}

void postWith(std::string_view name, std::initializer_list<std::pair<const char*, int>> values) {
    auto* data = make<ViewData>();
    for (const auto& [key, value] : values)
        data->setInt(key, value);
    post(name, data);
}

UserData* user() {
    return UserData::getInstance();
}

// One finished game of a standings reply, with the players that `players` holds whole.
GameStandingsData* gameStandingsOf(const wire::GameStandings& record, ByteView players) {
    auto* game = make<GameStandingsData>();
    game->setPlayerID(record.playerID);
    game->setWinScore(record.winScore);
    game->setFrom(record.from);
    game->setTargetName(record.targetName.str());
    game->setGameCode(record.gameCode);
    game->setGameName(record.gameName.str());
    game->setGameTime(record.gameTime);
    game->setCreateTime(DateTime(static_cast<long>(record.createTime.value())));
    game->setEndTime(DateTime(static_cast<long>(record.endTime.value())));
    game->setCreaterID(record.createrID);
    game->setCreaterName(record.createrName.str());
    game->setCreaterFaceID(record.createrFaceID);
    game->setSmallBlind(record.smallBlind);
    game->setTotalHandCount(record.totalHandCount);
    game->setTotalBuyScore(record.totalBuyScore);
    game->setGameMaxPot(record.gameMaxPot);
    game->setInsureWinScore(record.insureWinScore);
    game->setMvpPlayerID(record.mvpPlayerID);
    game->setMvpPlayerFaceID(record.mvpPlayerFaceID);
    game->setMvpPlayerName(record.mvpPlayerName.str());
    game->setBigBuyScorePlayerID(record.bigBuyScorePlayerID);
    game->setBigBuyScorePlayerFaceID(record.bigBuyScorePlayerFaceID);
    game->setBigBuyScorePlayerName(record.bigBuyScorePlayerName.str());
    game->setBigFishPlayerID(record.bigFishPlayerID);
    game->setBigFishPlayerFaceID(record.bigFishPlayerFaceID);
    game->setBigFishPlayerName(record.bigFishPlayerName.str());
    // The four lists run in parallel: index i in each belongs to the same player. All four must
    // grow together in each pass, or names and scores would shift against the ids.
    for (const wire::GameStandingsPlayer& player : readRecords<wire::GameStandingsPlayer>(players)) {
        game->m_playerIDList.push_back(player.playerID);
        game->m_nameList.push_back(player.name.str());
        game->m_buyScoreList.push_back(player.buyScore);
        game->m_winScoreList.push_back(player.winScore);
    }
    return game;
}

// The message names its own file through getLocalSoundFileKey, so it must be set up before this
// call. Folder and key are joined as they are, with no separator added between them.
void writeVoiceClip(ChatMsgSound* sound, ByteView clip) {
    const std::string path = user()->getLocalChatMsgDataFolder() + sound->getLocalSoundFileKey();
    Bytes bytes(clip.begin(), clip.end());
    QzSoundRecord::writeToStreamFile(bytes.data(), path.c_str(), static_cast<long>(bytes.size()));
}

}  // namespace

bool HallMessageController::handleMessage(int mainCmdId, int subCmdId, void* data, unsigned short len) {
    switch (mainCmdId) {
        case kMainLogin:
            return handleLoginAck(subCmdId, data, len);
        case kMainFriend:
            return handleFriendAck(subCmdId, data, len);
        case kMainClub:
            return handleClubAck(subCmdId, data, len);
        case kMainChat:
            return handleChatMsgAck(subCmdId, data, len);
        case kMainStandings:
            return subGameRecord(subCmdId, data, len);
        case kMainGameUser:
        case kMainGame:
        case kMainGameList:
            return GameMessageController::getInstance()->handleMessage(mainCmdId, subCmdId, data, len);
        case kMainSelf:
            return handleSelfAck(subCmdId, data, len);
        case kMainSystem:
            return handleSystemMsgAck(subCmdId, data, len);
        case kMainShop:
            return handleShopAck(subCmdId, data, len);
        default:
            return false;
    }
}

bool HallMessageController::handleLoginAck(int subCmdId, void* data, unsigned short len) {
    switch (subCmdId) {
        case login::kLoginSuccess:
            return subLoginSuccess(data, len);
        case login::kLoginFailure:
            return subLoginFaile(data, len);
        case login::kLogonOut:
            return subSystemLogonOut(data, len);
        case login::kReLoginBack:
            return subReLoginBack(data, len);
        case login::kRedSignBack:
            return subMsgRedSignBack(data, len);
        case login::kDailyRewardState:
            // Any code but 0 marks the daily reward as available, and a payload too short leaves
            // the state as it was. The claim in handleSelfAck clears it again.
            if (const auto state = read<wire::ByteCode>(payloadOf(data, len), "handleLoginAck"))
                user()->setDailyRewardState(state->code != 0);
            return false;
        default:
            return false;
    }
}

// A short payload returns before the first setter, so UserData is never left half filled, and the
// post comes last so that a listener can read the new id or score from it.
bool HallMessageController::subLoginSuccess(void* data, unsigned short len) {
    const ByteView payload = payloadOf(data, len);
    const auto record = read<wire::LoginSuccess>(payload, "subLoginSuccess");
    if (!record)
        return false;
    UserData* me = user();
    me->setUserID(record->userID);
    me->setGender(record->gender);
    me->setVipGrade(record->vipGrade);
    me->setUserName(record->name.str());
    me->setArea(record->area.str());
    me->setScore(static_cast<int>(record->score.value()));
    me->setDiamond(static_cast<int>(record->diamond.value()));
    // The signature is not a field of the record: it starts right behind it and runs to the first
    // zero byte or the payload's end. A message that stops at the record sets an empty signature.
    me->setSignature(textAt(payload, sizeof(wire::LoginSuccess)));
    me->setFaceID(record->faceID);
    logInfo("***********  change user info gender = {}", me->getGender());
    post(note::kLoginSuccess);
    return true;
}

bool HallMessageController::subLoginFaile(void* data, unsigned short len) {
    const auto record = read<wire::LoginFailure>(payloadOf(data, len), "subLoginFaile");
    if (!record)
        return false;
    logInfo("subLoginFaile  errorcode = {}", record->errorCode.value());
    post(note::kLoginFailure, bytesOfText(kLoginFailedText));
    return false;
}

bool HallMessageController::subSystemLogonOut(void* data, unsigned short len) {
    const auto record = read<wire::ByteCode>(payloadOf(data, len), "subSystemLogonOut");
    if (!record)
        return false;
    postWith(note::kSystemLoginOut, {{"ErrorCode", record->code}});
    return true;
}

bool HallMessageController::subReLoginBack(void* data, unsigned short len) {
    const auto record = read<wire::ByteCode>(payloadOf(data, len), "subReLoginBack");
    if (!record)
        return false;
    postWith(note::kRelogonBack, {{"Code", record->code}});
    return true;
}

// The two flags are independent, so one message may raise both counters or neither. A set flag
// adds 1 whatever its value, and clubID is used only when clubFlag is set.
bool HallMessageController::subMsgRedSignBack(void* data, unsigned short len) {
    const auto record = read<wire::RedSign>(payloadOf(data, len), "subMsgRedSignBack");
    if (!record)
        return false;
    if (record->friendFlag != 0)
        ContactsDataManager::getInstance()->addFriendNewMsgCount(1);
    if (record->clubFlag != 0)
        ClubDataManager::getInstance()->addNewMsgToClub(record->clubID, 1);
    return true;
}

// The results differ by case: a payload too short gives false, as does a profile of another user,
// while a sub id without a case counts as handled.
bool HallMessageController::handleSelfAck(int subCmdId, void* data, unsigned short len) {
    const ByteView payload = payloadOf(data, len);
    UserData* me = user();
    switch (subCmdId) {
        case self::kProfile: {
            const auto record = read<wire::OwnProfile>(payload, "handleSelfAck");
            // There is one shared UserData, so another user's name or signature must not overwrite
            // the player's own. The optional is tested first because the second test reads the
            // record.
            if (!record || !me->isSelf(record->userID))
                return false;
            me->setUserName(record->name.str());
            me->setGender(record->gender);
            me->setSignature(textAt(payload, sizeof(wire::OwnProfile), wire::kSignatureWidth));
            // The second post hands on the whole payload, so its listeners also receive the
            // signature bytes behind the record.
            post(note::kUserInfoChangeUpdate);
            post(note::kUserInfoSettingUpdate, payload);
            logInfo("***********  change user info gender = {}", me->getGender());
            return true;
        }
        case self::kScore: {
            const auto record = read<wire::ScoreAndDiamond>(payload, "handleSelfAck");
            if (!record)
                return false;
            // Another user's balance is ignored but still counts as handled, unlike the profile
            // case above.
            if (me->isSelf(record->userID)) {
                me->setScore(record->score);
                me->setDiamond(record->diamond);
            }
            return true;
        }
        case self::kChatRelation:
            return subCheckChatQuery(data, len);
        case self::kDailyRewardClaimed: {
            const auto record = read<wire::DailyRewardClaimed>(payload, "handleSelfAck");
            if (!record)
                return false;
            // An amount of 0 leaves the reward state alone and posts nothing, yet the message
            // counts as handled. Otherwise the state is cleared before the post, so a listener
            // that asks UserData no longer sees a reward waiting.
            if (record->amount != 0) {
                me->setDailyRewardState(false);
                post(note::kDailyRewardObtainUpdate, payload);
            }
            return true;
        }
        case self::kRelationshipError: {
            const auto record = read<wire::RelationshipError>(payload, "handleSelfAck");
            if (!record)
                return false;
            postWith(
                note::kRelationshipError,
                {{"FromType", record->fromType}, {"TargetID", record->targetID}, {"ErrorCode", record->errorCode}});
            return true;
        }
        default:
            return true;
    }
}

bool HallMessageController::subCheckChatQuery(void* data, unsigned short len) {
    const auto record = read<wire::ChatRelation>(payloadOf(data, len), "subCheckChatQuery");
    if (!record)
        return false;
    postWith(note::kChatDataRelationQuery,
             {{"TargetID", record->targetID}, {"FromType", record->fromType}, {"CheckResult", record->checkResult}});
    return true;
}

// The sub id is not examined here: the data manager decides what it means, and the result is true
// whatever comes of it. A null pointer travels on with length 0, so the manager is never told of
// bytes that do not exist. Clubs and the shop follow the same pattern.
bool HallMessageController::handleFriendAck(int subCmdId, void* data, unsigned short len) {
    ContactsDataManager::getInstance()->onUpdataFriendData(subCmdId, data, data ? len : 0);
    return true;
}

bool HallMessageController::handleClubAck(int subCmdId, void* data, unsigned short len) {
    ClubDataManager::getInstance()->onUpdataClubData(subCmdId, data, data ? len : 0);
    return true;
}

bool HallMessageController::handleShopAck(int subCmdId, void* data, unsigned short len) {
    ShopDataManager::getInstance()->onUpdataShopData(subCmdId, data, data ? len : 0);
    return true;
}

bool HallMessageController::handleChatMsgAck(int subCmdId, void* data, unsigned short len) {
    return subCmdId == chat::kChatMessages && subChatMsg(data, len);
}

bool HallMessageController::subChatMsg(void* data, unsigned short len) {
    return wire::forEachChatRecord(payloadOf(data, len), [](const wire::ChatRecord& record) {
        const auto from = static_cast<ChatMsgData::ChatMsgFrom>(record.head.from);
        // The factory chooses the class from the kind and may give null. The return below then
        // leaves only this callback, so it drops one record and not the rest of the frame.
        ChatMsgData* message = ChatMsgFactory::createChatMsgData(
            static_cast<ChatMsgData::ChatMsgType>(record.head.msgType), record.text());
        if (!message)
            return;
        if (auto* sound = dynamic_cast<ChatMsgSound*>(message)) {
            // The clip goes beside the conversation that the head names.
            sound->setChatMsgFrom(from);
            // This stands after setChatMsgFrom and before updateChatMsg: the conversation is set
            // when the file key is asked for, and the write has been done by the time the message
            // reaches the manager.
            writeVoiceClip(sound, record.clip);
        }
        MsgDataManager::getInstance()->updateChatMsg(from, message);
    });
}

bool HallMessageController::handleSystemMsgAck(int subCmdId, void* data, unsigned short len) {
    if (subCmdId != system_msg::kMessageTip)
        return false;
    const ByteView payload = payloadOf(data, len);
    const auto record = read<wire::SystemTip>(payload, "handleSystemMsgAck");
    if (!record)
        return false;
    auto* tip = make<ViewData>();
    tip->setInt("ID", record->id);
    tip->setString("MessageTip", textAt(payload, sizeof(wire::SystemTip)));
    post(note::kSystemMessageTip, tip);
    return true;
}

bool HallMessageController::subGameRecord(int subCmdId, void* data, unsigned short len) {
    switch (subCmdId) {
        case standings::kPlayerStandings:
            return subUpdatePlayerStandingsData(data, len);
        case standings::kGameStandings:
            return subUpdateGameStandingsData(data, len);
        default:
            return false;
    }
}

bool HallMessageController::subUpdatePlayerStandingsData(void* data, unsigned short len) {
    const auto record = read<wire::PlayerStandings>(payloadOf(data, len), "subUpdatePlayerStandingsData");
    if (!record)
        return false;
    auto* standings = make<PlayerStandingsData>();
    standings->setPlayerID(record->playerID);
    standings->setPlayerGameCount(record->gameCount);
    standings->setTotalHandCount(record->totalHandCount);
    standings->setWinHandCount(record->winHandCount);
    standings->setEnterPool(record->enterPool);
    standings->setEnterPoolWin(record->enterPoolWin);
    standings->setWinScore(record->winScore);
    post(note::kUpdatePlayerStandingsData, standings);
    return true;
}

// The payload is one flag byte, then games back to back, each a fixed record followed by its
// player entries. Games differ in length, so the walk must go from the front, game by game.
// Complete games ahead of one that is cut off are kept.
bool HallMessageController::subUpdateGameStandingsData(void* data, unsigned short len) {
    const ByteView payload = payloadOf(data, len);
    // The test is `<=` because of the flag byte: even a single game needs one byte more than its
    // record. It also makes payload[0] below valid.
    if (payload.size() <= sizeof(wire::GameStandings))
        return false;
    auto* list = make<GameStandingsList>();
    list->setNewerFlag(payload[0]);
    std::size_t offset = 1;
    // A game counts only with all the player entries that it announces.
    for (;;) {
        // Were the record 200 bytes and playersLength 80, the offset would go 1, 201, 281, and the
        // next record would be read at 281. readRecord gives nothing once a whole record no longer
        // fits, which is also the normal end of the list.
        const auto game = readRecord<wire::GameStandings>(payload, offset);
        if (!game)
            break;
        offset += sizeof(wire::GameStandings);
        // The record just read lies inside the payload, so offset is at most its size and this
        // unsigned subtraction cannot wrap. playersLength counts bytes, not players; 0 passes and
        // gives a game without players.
        if (payload.size() - offset < game->playersLength)
            break;
        list->addGameStandingsData(gameStandingsOf(*game, payload.subspan(offset, game->playersLength)));
        offset += game->playersLength;
    }
    post(note::kUpdateGameStandingsData, list);
    return true;
}

bool HallMessageController::handleGroupAck(int, void*, unsigned short) {
    return false;
}
bool HallMessageController::subCreateClub(void*, unsigned short) {
    return false;
}
bool HallMessageController::subSearchClub(void*, unsigned short) {
    return false;
}
bool HallMessageController::subApplyJoinClub(void*, unsigned short) {
    return false;
}
bool HallMessageController::subAgreeJoinClub(void*, unsigned short) {
    return false;
}
bool HallMessageController::subQuitClub(void*, unsigned short) {
    return false;
}
bool HallMessageController::subDeleteClub(void*, unsigned short) {
    return false;
}
bool HallMessageController::subGetClubData(void*, unsigned short) {
    return false;
}
bool HallMessageController::subCreateGroup(void*, unsigned short) {
    return false;
}
bool HallMessageController::subAddGroupUser(void*, unsigned short) {
    return false;
}
bool HallMessageController::subRemoveGroupUser(void*, unsigned short) {
    return false;
}
bool HallMessageController::subQuitGroup(void*, unsigned short) {
    return false;
}
bool HallMessageController::subDeleteGroup(void*, unsigned short) {
    return false;
}
bool HallMessageController::subGetGroupData(void*, unsigned short) {
    return false;
}
bool HallMessageController::subSearchFriend(void*, unsigned short) {
    return false;
}
bool HallMessageController::subApplyAddFriend(void*, unsigned short) {
    return false;
}
bool HallMessageController::subAgreeAddFriend(void*, unsigned short) {
    return false;
}
bool HallMessageController::subDeleteFriend(void*, unsigned short) {
    return false;
}
bool HallMessageController::subGetFriendData(void*, unsigned short) {
    return false;
}

}  // namespace zavolo
