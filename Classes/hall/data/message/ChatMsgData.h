#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

class JsonHelper;

// One message of a conversation: a friend, group or club chat, a waiting room's chat, or an expression or voice
// message at a table. The subclasses carry the kinds. Every record turns itself into one flat JSON object and is
// rebuilt from it; that text is the message's only form outside memory, both in the conversation files and on the
// wire, so its keys are fixed. A record's kind is always its class's own: a kind read from a text never changes it.
// Counted: make records with make<>() (or ChatMsgFactory), which lets them live to the end of the frame unless a
// holder retains them. GL thread only.
class ChatMsgData : public Ref {
public:
    enum ChatMsgType : int {
        TypeText = 0,
        TypeTitle = 1,
        TypeGameStart = 2,
        TypeGameRecode = 3,
        TypeGameCard = 4,
        TypeGameExpression = 5,
        TypeSound = 6,
        TypeUnknown = 7,  // Not a record: what checkType answers for text that is not JSON.
    };

    // The kind of conversation; a table's waiting-room chat and its voice messages are keyed by the table code.
    enum ChatMsgFrom : int {
        FromFriend = 0,
        FromGroup = 1,
        FromClub = 2,
        FromGameChat = 3,
        FromTable = 4,
    };

    // The record's JSON text. The base has no text form of its own and throws std::logic_error.
    virtual std::string getStringData() const;
    // A new record of the same class with its own id, made with make<>() and holding this one's fields.
    virtual ChatMsgData* clone() const;

    // The JSON text of the fields that every kind has.
    std::string getJsonString() const;
    // Reads the fields that every kind has from `text`, all but the kind; text that is not JSON changes nothing.
    void initWithJson(const std::string& text);
    // Copies the sender, receiver, content, time and flags; the id and the kind stay each record's own.
    void copyTo(ChatMsgData* other) const;

    // The kind that `text` says it holds: TypeUnknown for text that is not JSON, TypeText without a kind.
    static ChatMsgType checkType(const std::string& text);
    // The conversation file of a target: "57_0.xml" for target 57 in a friend chat.
    static std::string makeLocalFileKey(int targetID, ChatMsgFrom from);
    // The conversation file of this message's receiver.
    std::string getLocalFileKey(ChatMsgFrom from) const;
    // The message's key in its conversation file: its local time as 14 digits, "_" and its id.
    std::string getDataKey() const;
    // Whether the signed-in user wrote it.
    bool isMyChatMsg() const;

    ChatMsgType getChatMsgType() const { return m_chatMsgType; }
    int getSenderID() const { return m_senderID; }
    std::string getSenderName() const { return m_senderName; }
    std::string getSenderIcon() const { return m_senderIcon; }
    int getReceiverID() const { return m_receiverID; }
    std::string getReceiveName() const { return m_receiveName; }
    std::string getReceiveIcon() const { return m_receiveIcon; }
    std::string getContent() const { return m_content; }
    DateTime getTime() const { return m_time; }
    bool getIsRead() const { return m_isRead; }
    // The conversation the message belongs to, as its store last announced it or its box composed it. Kept in
    // memory only (a voice message also writes it, for its clip's folder): a message names its receiver by id
    // alone, and a friend and a club may share an id.
    ChatMsgFrom getChatMsgFrom() const { return m_chatMsgFrom; }

    void setSenderID(int id) { m_senderID = id; }
    void setSenderName(std::string name) { m_senderName = std::move(name); }
    void setSenderIcon(std::string icon) { m_senderIcon = std::move(icon); }
    void setReceiverID(int id) { m_receiverID = id; }
    void setReceiveName(std::string name) { m_receiveName = std::move(name); }
    void setReceiveIcon(std::string icon) { m_receiveIcon = std::move(icon); }
    void setContent(std::string content) { m_content = std::move(content); }
    void setIsRead(bool isRead) { m_isRead = isRead; }
    void setChatMsgFrom(ChatMsgFrom from) { m_chatMsgFrom = from; }

protected:
    // Now, with the millisecond part of now as the id.
    explicit ChatMsgData(ChatMsgType type);

    // Appends the members that every kind has, in their order.
    void writeBaseMembers(JsonHelper& json) const;
    void readBaseMembers(const JsonHelper& json);

private:
    int m_id;
    const ChatMsgType m_chatMsgType;
    int m_senderID = 0;
    std::string m_senderName;
    std::string m_senderIcon;
    int m_receiverID = 0;
    std::string m_receiveName;
    std::string m_receiveIcon;
    std::string m_content;
    DateTime m_time;
    bool m_isSendSuccess = false;
    bool m_isRead = false;
    ChatMsgFrom m_chatMsgFrom = FromFriend;
};

}  // namespace zavolo
