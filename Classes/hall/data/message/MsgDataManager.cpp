/*
 * Carries a message from its arrival to the device: it is posted, written to its file, and turned
 * into a notice that takes over the stored unread count; a started table also gives a game notice.
 * The order inside the update methods matters, because the stored notice has to be read before
 * updateNoticeMsg() replaces it. Texts that come back as records pass the helpers at the top,
 * which choose the class by the stored type and drop what is not a JSON object. No record is
 * cached here: the methods share only the files, whose folders are asked of UserData at each call.
 */
#include "hall/data/message/MsgDataManager.h"

#include "core/Notifications.h"
#include "core/util/JsonHelper.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgFactory.h"
#include "hall/data/message/ChatMsgGameStart.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/data/message/NoticeChatData.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "hall/data/message/NoticeSystemData.h"
#include "hall/data/message/SystemMsgData.h"

namespace zavolo {
namespace {

// Compared with a notice's getGameState() to decide whether a saved table notice also needs a game
// notice.
constexpr int kStartedGame = 2;

RefPtr<XmlAnalyser> open(const std::string& path) {
    return makeRef<XmlAnalyser>(path);
}

// A conversation's file or folder name comes from a stored notice or a caller, and must stay inside the chat folder.
bool isPlainName(const std::string& name) {
    // An empty name or "." would stand for the chat folder itself. The search for ".." also
    // refuses a name such as "a..b".
    return !name.empty() && name != "." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

bool isStorableKey(const std::string& key, const char* what) {
    if (XmlAnalyser::isValidKey(key))
        return true;
    logWarning("MsgDataManager: ignored the {} \"{}\", whose key no file can hold", what, key);
    return false;
}

// A stored text that is not a JSON object is a damaged entry, and is left out.
bool isRecordText(const std::string& text) {
    return JsonHelper::isObject(text);
}

// Each holds the one reference of its record.
std::vector<RefPtr<GameMsgData>> gameRecords(const std::vector<std::string>& texts) {
    std::vector<RefPtr<GameMsgData>> records;
    for (const std::string& text : texts) {
        if (isRecordText(text))
            records.push_back(makeRef<GameMsgData>(text));
    }
    return records;
}

NoticeMsgData* noticeFromText(const std::string& text) {
    if (!isRecordText(text))
        return nullptr;
    // checkType() casts whatever number the text holds, so a value outside these three kinds can
    // arrive; it falls through to the null return below.
    switch (NoticeMsgData::checkType(text)) {
        case NoticeMsgData::TypeSystem:
            return make<NoticeSystemData>(text);
        case NoticeMsgData::TypeChat:
            return make<NoticeChatData>(text);
        case NoticeMsgData::TypeGameChat:
            return make<NoticeGameChatData>(text);
    }
    return nullptr;
}

ChatMsgData* chatFromText(const std::string& text) {
    if (!isRecordText(text))
        return nullptr;
    const ChatMsgData::ChatMsgType type = ChatMsgData::checkType(text);
    // Expressions are turned away before the factory is asked, so an entry of that type is skipped
    // just like a damaged one.
    return type == ChatMsgData::TypeGameExpression ? nullptr : ChatMsgFactory::createChatMsgData(type, text);
}

}  // namespace

// Joins the name on unchecked: each caller runs isPlainName() on it first, and a new caller has to
// do the same.
std::string MsgDataManager::chatFile(const std::string& fileName) {
    return UserData::getInstance()->getLocalChatMsgDataFolder() + fileName;
}

std::string MsgDataManager::noticeFile() {
    return UserData::getInstance()->getLocalNoticeMsgDataFolder() + "NoticeMsg.xml";
}

std::string MsgDataManager::systemFile() {
    return UserData::getInstance()->getLocalSystemMsgDataFolder() + "SystemMsg.xml";
}

std::string MsgDataManager::gameFile() {
    return UserData::getInstance()->getLocalGameMsgDataFolder() + "GameMsg.xml";
}

void MsgDataManager::updateChatMsg(ChatMsgData::ChatMsgFrom from, ChatMsgData* msg) {
    if (!msg)
        return;
    msg->setChatMsgFrom(from);
    post(notification::kChatDataUpdate, msg);
    saveChatMsgData(msg->getLocalFileKey(from), msg);

    auto* notice = make<NoticeChatData>(from, msg);
    // Has to run before updateNoticeMsg() below, which replaces the entry read here. Title and
    // icon are taken over together, so the known name keeps its own picture. The counts add up:
    // with 4 stored, an unread message makes 5 and a read one leaves 4.
    if (NoticeMsgData* known = getNoticeMsgFromLocal(notice->getDataKey())) {
        if (notice->getTitle().empty()) {
            notice->setTitle(known->getTitle());
            notice->setIcon(known->getIcon());
        }
        notice->updateNewCount(known);
    }
    updateNoticeMsg(notice, true);

    // The receiver of the start message is recorded as the game's origin. updateGameMsg() passes
    // over a table already on record, so a repeated start message adds nothing.
    if (auto* start = dynamic_cast<ChatMsgGameStart*>(msg)) {
        const auto game = makeRef<GameMsgData>(start->getGameCode(), start->getReceiverID(), start->getGameConfig());
        updateGameMsg(game, true);
    }
}

void MsgDataManager::updateGameChatMsg(ChatMsgData* msg, GameConfig* config) {
    if (!msg || !config)
        return;
    msg->setChatMsgFrom(ChatMsgData::FromGameChat);
    post(notification::kGameChatDataUpdate, msg);
    saveChatMsgData(msg->getLocalFileKey(ChatMsgData::FromGameChat), msg);
    auto* notice = make<NoticeGameChatData>(msg, config);
    // A table without a stored notice gives null here, which updateNewCount() accepts; the count
    // then stays at the 0 or 1 set from the message.
    notice->updateNewCount(getNoticeMsgFromLocal(notice->getDataKey()));
    updateNoticeMsg(notice, true);
}

void MsgDataManager::updateGameChatMsg(ChatMsgData* msg, int tableCode) {
    if (!msg)
        return;
    auto* notice =
        dynamic_cast<NoticeGameChatData*>(getNoticeMsgFromLocal(NoticeGameChatData::getDataKeyWithGameCode(tableCode)));
    if (!notice)
        return;
    // Read a second time because each read builds its own object: updateChatMsgData() sets the
    // count of the first one to 0 or 1, while this one still holds the stored count. With 3
    // stored, an unread message gives 1 + 3 = 4.
    const RefPtr<NoticeMsgData> before = getNoticeMsgFromLocal(notice->getDataKey());
    msg->setChatMsgFrom(ChatMsgData::FromGameChat);
    post(notification::kGameChatDataUpdate, msg);
    saveChatMsgData(msg->getLocalFileKey(ChatMsgData::FromGameChat), msg);
    notice->updateChatMsgData(msg);
    notice->updateNewCount(before.get());
    updateNoticeMsg(notice, true);
}

void MsgDataManager::saveChatMsgData(const std::string& fileName, ChatMsgData* msg) {
    if (!msg || !isPlainName(fileName))
        return;
    open(chatFile(fileName))->setStringKeyValue(msg->getDataKey(), msg->getStringData());
}

std::vector<RefPtr<ChatMsgData>> MsgDataManager::getChatMsgListFromLocal(const std::string& fileName,
                                                                         const std::string& startKey, int count) {
    std::vector<RefPtr<ChatMsgData>> records;
    if (!isPlainName(fileName))
        return records;
    // The count applies to file entries, not to records: if 20 are read and 2 of them cannot be
    // rebuilt, 18 come back. A short page therefore does not prove that the conversation has
    // ended.
    for (const std::string& text : open(chatFile(fileName))->getStringListReverse(startKey, count)) {
        if (ChatMsgData* msg = chatFromText(text))
            records.emplace_back(msg);
    }
    return records;
}

std::string MsgDataManager::getStringDataFromLocal(const std::string& fileName, const std::string& key) {
    // A refused name gives the empty string without a file being opened.
    return isPlainName(fileName) ? open(chatFile(fileName))->getStringByKey(key) : "";
}

void MsgDataManager::removeChatMsgData(const std::string& fileName) {
    if (!isPlainName(fileName))
        return;
    if (const std::string file = chatFile(fileName); files().exists(file))
        files().remove(file);
    // Stands outside the test for the file, so clips are deleted even when the conversation's file
    // does not exist.
    removeChatSoundData(fileName);
}

void MsgDataManager::removeChatMsgData(const std::string& fileName, const std::string& key) {
    if (!isPlainName(fileName) || key.empty())
        return;
    open(chatFile(fileName))->removeForKey(key);
}

void MsgDataManager::removeChatSoundData(const std::string& fileName) {
    // Without a dot rfind() gives npos and the whole name is kept, so the game key "5021_4" names
    // its folder directly, while "5021_4.xml" loses its ending. The name is checked after the cut
    // because ".xml" becomes empty, and an empty name would turn the path below into the whole
    // chat folder.
    const std::string folderName = fileName.substr(0, fileName.rfind('.'));
    if (!isPlainName(folderName))
        return;
    const std::string folder = chatFile(folderName) + "/";
    if (files().isFolder(folder))
        files().removeFolder(folder);
}

void MsgDataManager::clearLocalChatMsgData() {
    // The voice-clip folders lie inside this folder and go with it; no notice is changed here.
    if (const std::string folder = UserData::getInstance()->getLocalChatMsgDataFolder(); files().isFolder(folder))
        files().removeFolder(folder);
}

void MsgDataManager::updateSystemMsg(SystemMsgData* msg) {
    // A null message becomes a list with one null entry, which the loop skips, so nothing is
    // written.
    updateSystemMsgList({RefPtr<SystemMsgData>(msg)});
}

void MsgDataManager::updateSystemMsgList(const std::vector<RefPtr<SystemMsgData>>& msgs) {
    XmlAnalyser::StringList entries;
    // Borrowed from `msgs`, which holds the record during the call. It ends as the last message
    // that can be stored; null means that none could, and then neither file is touched.
    SystemMsgData* latest = nullptr;
    int unread = 0;
    for (const RefPtr<SystemMsgData>& msg : msgs) {
        if (!msg || !isStorableKey(msg->getDataKey(), "system message"))
            continue;
        entries.emplace_back(msg->getDataKey(), msg->getStringData());
        latest = msg.get();
        unread += msg->getIsRead() ? 0 : 1;
    }
    if (!latest)
        return;
    open(systemFile())->setStringListData(entries);
    auto* notice = make<NoticeSystemData>(latest);
    // Replaces the count of the single message with that of the whole list before the stored count
    // is added: 2 unread here and 3 stored give 5.
    notice->setNewCount(unread);
    notice->updateNewCount(getNoticeMsgFromLocal(notice->getDataKey()));
    updateNoticeMsg(notice, true);
}

void MsgDataManager::saveSystemMsgData(SystemMsgData* msg) {
    // Writes the entry alone; the system notice and its unread count stay as they are.
    if (msg)
        open(systemFile())->setStringKeyValue(msg->getDataKey(), msg->getStringData());
}

std::vector<RefPtr<SystemMsgData>> MsgDataManager::getSystemMsgListFromLocal(const std::string& startKey, int count) {
    std::vector<RefPtr<SystemMsgData>> records;
    for (const std::string& text : open(systemFile())->getStringListReverse(startKey, count)) {
        if (isRecordText(text))
            records.emplace_back(make<SystemMsgData>(text));
    }
    return records;
}

void MsgDataManager::removeSystemMsgData(const std::string& key) {
    if (!key.empty())
        open(systemFile())->removeForKey(key);
}

void MsgDataManager::clearLocalSystemMsgData() {
    // The system notice is an entry of the notice file, so it outlasts this call.
    open(systemFile())->clear();
}

void MsgDataManager::updateNoticeMsg(NoticeMsgData* notice, bool save) {
    if (!notice)
        return;
    // Posted even when `save` is false, so a caller can refresh whoever shows notices without
    // writing anything.
    post(notification::kNoticeDataUpdate, notice);
    if (!save)
        return;
    saveNoticeMsgData(notice);
    const auto* gameChat = dynamic_cast<NoticeGameChatData*>(notice);
    // Reached at each save of a started table's notice, but updateGameMsg() records only a table
    // not yet stored. The creator stands as the game's origin here, unlike for a start message in
    // a conversation.
    if (gameChat && gameChat->getGameState() == kStartedGame) {
        const auto game =
            makeRef<GameMsgData>(gameChat->getGameCode(), gameChat->getCreaterID(), gameChat->getGameConfig());
        updateGameMsg(game, true);
    }
}

void MsgDataManager::saveNoticeMsgData(NoticeMsgData* notice) {
    if (notice)
        open(noticeFile())->setStringKeyValue(notice->getDataKey(), notice->getStringData());
}

NoticeMsgData* MsgDataManager::getNoticeMsgFromLocal(const std::string& key) {
    if (key.empty())
        return nullptr;
    return noticeFromText(open(noticeFile())->getStringByKey(key));
}

std::vector<RefPtr<NoticeMsgData>> MsgDataManager::getNoticeMsgListFromLocal(const std::string& startKey, int count) {
    std::vector<RefPtr<NoticeMsgData>> records;
    for (const std::string& text : open(noticeFile())->getStringListReverse(startKey, count)) {
        if (NoticeMsgData* notice = noticeFromText(text))
            records.emplace_back(notice);
    }
    return records;
}

void MsgDataManager::removeNoticeMsgData(const std::string& key) {
    // The record supplies the conversation's file name and is what listeners receive, so a key
    // without a readable notice ends here with nothing deleted.
    const RefPtr<NoticeMsgData> notice = getNoticeMsgFromLocal(key);
    if (!notice)
        return;
    notice->setToDelete(true);
    post(notification::kNoticeDataUpdate, notice.get());
    // A notice of neither class has no conversation to delete and loses only its own entry.
    if (const auto* chat = dynamic_cast<NoticeChatData*>(notice.get()))
        removeChatMsgData(chat->getLocalFileKey());
    else if (const auto* gameChat = dynamic_cast<NoticeGameChatData*>(notice.get()))
        removeChatMsgData(gameChat->getLocalFileKey());
    open(noticeFile())->removeForKey(key);
}

void MsgDataManager::removeConversation(int targetID, ChatMsgData::ChatMsgFrom from) {
    const std::string key = NoticeMsgData::makeDataKey(NoticeMsgData::TypeChat, targetID);
    const auto* notice = dynamic_cast<NoticeChatData*>(getNoticeMsgFromLocal(key));
    // The key names the target but not the kind of conversation, so friend 7 and club 7 share
    // "1_7" and the stored kind has to decide. The other branch also serves a conversation without
    // a notice, building its file name from target and kind.
    if (notice && notice->getFromType() == from)
        removeNoticeMsgData(key);
    else
        removeChatMsgData(ChatMsgData::makeLocalFileKey(targetID, from));
}

void MsgDataManager::clearLocalNoticeMsgData() {
    // The conversations stay on the device, whereas removeNoticeMsgData() deletes the one that
    // belongs to its notice.
    open(noticeFile())->clear();
}

void MsgDataManager::updateGameMsg(GameMsgData* game, bool save) {
    if (!game)
        return;
    const std::string key = game->getDataKey();
    // Tested before `save`, so a marked notice is removed even when the caller asks for no saving.
    if (game->getToDelete()) {
        removeGameMsgData(key);
        return;
    }
    // The search for a stored entry comes before the post, so listeners hear of a table once for
    // as long as its entry stays.
    if (!save || !isStorableKey(key, "game notice") || isContainGameMsgData(key))
        return;
    post(notification::kGameStartDataUpdate, game);
    saveGameMsgData(game);
}

void MsgDataManager::saveGameMsgData(GameMsgData* game) {
    if (game)
        open(gameFile())->setStringKeyValue(game->getDataKey(), game->getStringData());
}

bool MsgDataManager::isContainGameMsgData(const std::string& key) {
    return open(gameFile())->isContainKey(key);
}

std::vector<RefPtr<GameMsgData>> MsgDataManager::getGameMsgListFromLocal(const std::string& startKey, int count) {
    return gameRecords(open(gameFile())->getStringListReverse(startKey, count));
}

std::vector<RefPtr<GameMsgData>> MsgDataManager::getGameMsgListByRegexSearch(const std::string& text) {
    // Every key contains the empty text, so without this test the whole file would match.
    if (text.empty())
        return {};
    return gameRecords(open(gameFile())->getStringListByRegexSearch(text));
}

void MsgDataManager::removeGameMsgData(const std::string& key) {
    if (key.empty())
        return;
    open(gameFile())->removeForKey(key);
    removeChatSoundData(key);
}

void MsgDataManager::clearLocalGameMsgData() {
    // Only the entries go; voice clips are deleted table by table in removeGameMsgData().
    open(gameFile())->clear();
}

}  // namespace zavolo
