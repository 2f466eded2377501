#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "hall/data/message/ChatMsgData.h"

namespace zavolo {

class GameConfig;
class GameMsgData;
class NoticeMsgData;
class SystemMsgData;

// The signed-in user's messages on the device: chat conversations with their voice clips, the notice list, system
// messages and game notices. Each record is kept as its JSON text in a key/value file of the user's folders, which
// follow the user signed in at each call, so one user never reaches another's files. Records are rebuilt page by
// page, newest first: the newest entry is the one whose key was first written last, and storing a record again
// under its key replaces it in its place. Every change is announced, before it is stored, by posting the record:
// "Chat_Data_Update", "Game_Chat_Data_Update", "Notice_Data_Update" and "Game_Start_Data_Update".
//
// A notice keeps the running count of its unread messages: one that a new message refreshes carries the count
// stored before it, plus one when the message is unread, so whoever shows notices takes each count as it comes.
//
// The store ties the kinds together: a stored chat message refreshes its conversation's notice, a game-start
// message or a started table records a game notice, and removing a notice removes its conversation. Records passed
// in stay the caller's. A record whose key no file can hold (a table code or message id below 0 puts a "-" first)
// is never stored or announced; an entry that is damaged in its file is left out of every page. GL thread only.
class MsgDataManager : public Singleton<MsgDataManager> {
public:
    // Announces and stores a sent or received message in its conversation of kind `from`, which the message then
    // names, and refreshes the conversation's notice, keeping the known name and picture when the message carries
    // no name. Null is ignored.
    void updateChatMsg(ChatMsgData::ChatMsgFrom from, ChatMsgData* msg);
    // A waiting-room message of a table the user has just created or joined: stored in the table's chat, with a new
    // notice for the table. Both are required.
    void updateGameChatMsg(ChatMsgData* msg, GameConfig* config);
    // A waiting-room message of a table that has a notice already; nothing at all happens for a table without one.
    void updateGameChatMsg(ChatMsgData* msg, int tableCode);
    void saveChatMsgData(const std::string& fileName, ChatMsgData* msg);
    // Up to `count` entries of a conversation from the one before `startKey` ("" from the newest), newest first.
    // Entries of no chat kind, expressions included, count but are left out. The records live to the end of the
    // frame unless kept.
    std::vector<RefPtr<ChatMsgData>> getChatMsgListFromLocal(const std::string& fileName, const std::string& startKey,
                                                             int count);
    std::string getStringDataFromLocal(const std::string& fileName, const std::string& key);
    // Deletes a conversation's file and its voice clips.
    void removeChatMsgData(const std::string& fileName);
    // Deletes one message; its clip stays.
    void removeChatMsgData(const std::string& fileName, const std::string& key);
    // Deletes the voice-clip folder named like `fileName` without its extension.
    void removeChatSoundData(const std::string& fileName);
    void clearLocalChatMsgData();

    // Stores a system message and refreshes the system notice, which counts it when it is unread. Null is ignored.
    void updateSystemMsg(SystemMsgData* msg);
    // Stores the system messages of one reply of the service, in their order, and refreshes the system notice once,
    // as the last of them leaves it and counting each unread one: each file is written once, however many come.
    void updateSystemMsgList(const std::vector<RefPtr<SystemMsgData>>& msgs);
    void saveSystemMsgData(SystemMsgData* msg);
    std::vector<RefPtr<SystemMsgData>> getSystemMsgListFromLocal(const std::string& startKey, int count);
    void removeSystemMsgData(const std::string& key);
    void clearLocalSystemMsgData();

    // Announces a notice and, when `save`, stores it; a started table's notice also records its game notice.
    void updateNoticeMsg(NoticeMsgData* notice, bool save);
    void saveNoticeMsgData(NoticeMsgData* notice);
    // The stored notice of `key` as its kind's class, living to the end of the frame; null when there is none.
    NoticeMsgData* getNoticeMsgFromLocal(const std::string& key);
    std::vector<RefPtr<NoticeMsgData>> getNoticeMsgListFromLocal(const std::string& startKey, int count);
    // Announces the notice marked for removal, deletes its conversation and then the notice itself.
    void removeNoticeMsgData(const std::string& key);
    // Deletes the conversation of kind `from` with `targetID` and its notice. A notice of the same id that belongs
    // to another kind of conversation (a club that shares a friend's id) stays, and only this conversation's file
    // goes.
    void removeConversation(int targetID, ChatMsgData::ChatMsgFrom from);
    void clearLocalNoticeMsgData();

    // Removes a game notice marked to be deleted; otherwise, when `save`, records one not yet stored, announcing it
    // first. A stored one keeps its first configuration.
    void updateGameMsg(GameMsgData* game, bool save);
    void saveGameMsgData(GameMsgData* game);
    bool isContainGameMsgData(const std::string& key);
    // The lists hold the one reference of each game notice.
    std::vector<RefPtr<GameMsgData>> getGameMsgListFromLocal(const std::string& startKey, int count);
    // Every game notice whose key holds `text` as it stands, oldest first; none for an empty text.
    std::vector<RefPtr<GameMsgData>> getGameMsgListByRegexSearch(const std::string& text);
    // Deletes the game notice and the voice clips of its table.
    void removeGameMsgData(const std::string& key);
    void clearLocalGameMsgData();

private:
    static std::string chatFile(const std::string& fileName);
    static std::string noticeFile();
    static std::string systemFile();
    static std::string gameFile();
};

}  // namespace zavolo
