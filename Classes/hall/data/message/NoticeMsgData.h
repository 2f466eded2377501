#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

class JsonHelper;

// One entry of the notice list: all system messages together, one chat conversation, or one table's waiting-room
// chat. It shows an icon, a title, the latest line, its time and an unread count, and is kept as one flat JSON object
// under a key that never changes for its source ("<kind>_<data id>"), so a newer state replaces the stored one.
// The subclasses carry the kinds; a kind read from a text never changes a record's class. Counted: make records
// with make<>(), which lets them live to the end of the frame unless a holder retains them. GL thread only.
class NoticeMsgData : public Ref {
public:
    enum NoticeMsgType : int {
        TypeSystem = 0,
        TypeChat = 1,
        TypeGameChat = 2,
    };

    // The record's JSON text. The base has no text form of its own and throws std::logic_error.
    virtual std::string getStringData() const;
    // The JSON text of the members that every kind has.
    std::string getJsonString() const;
    // Reads the members that every kind has from `text`; text that is not JSON changes nothing.
    void initWithJson(const std::string& text);

    std::string getDataKey() const;
    static std::string makeDataKey(NoticeMsgType type, int dataID);
    // The kind that `text` says it holds; TypeSystem for text that is not JSON or names none.
    static NoticeMsgType checkType(const std::string& text);

    // Adds the other entry's unread count when it has one, and answers whether it did.
    bool updateNewCount(NoticeMsgData* other);
    // Clears the unread count, and answers whether there was one.
    bool resetNewCount();

    NoticeMsgType getNoticeMsgType() const { return m_noticeMsgType; }
    int getSortLevel() const { return m_sortLevel; }
    int getDataID() const { return m_dataID; }
    std::string getIcon() const { return m_icon; }
    std::string getTitle() const { return m_title; }
    std::string getContent() const { return m_content; }
    DateTime getTime() const { return m_time; }
    int getNewCount() const { return m_newCount; }
    bool getToDelete() const { return m_toDelete; }

    void setIcon(std::string icon) { m_icon = std::move(icon); }
    void setTitle(std::string title) { m_title = std::move(title); }
    void setTime(DateTime time) { m_time = time; }
    // Marks an entry that is being removed; it is never stored so.
    void setToDelete(bool toDelete) { m_toDelete = toDelete; }

protected:
    NoticeMsgData(NoticeMsgType type, int sortLevel, int dataID);

    void writeBaseMembers(JsonHelper& json) const;
    void readBaseMembers(const JsonHelper& json);

    // `path` when it names a picture of the package, reached without leaving it; otherwise "", the default
    // picture. A peer's picture path is later opened as a file, so nothing else may pass.
    static std::string packagedPicture(const std::string& path);

    void setSortLevel(int level) { m_sortLevel = level; }
    void setDataID(int id) { m_dataID = id; }
    void setContent(std::string content) { m_content = std::move(content); }
    void setNewCount(int count) { m_newCount = count; }

private:
    const NoticeMsgType m_noticeMsgType;
    int m_sortLevel;
    int m_dataID;
    std::string m_icon;
    std::string m_title = "[title]";
    std::string m_content = "[subtitle]";
    DateTime m_time;
    int m_newCount = 1;
    bool m_toDelete = false;
};

}  // namespace zavolo
