#pragma once

#include "hall/data/message/NoticeMsgData.h"

namespace zavolo {

class SystemMsgData;

// The one notice of all system messages, "0_-1000": the system title, and the latest message's title as its line.
class NoticeSystemData : public NoticeMsgData {
public:
    // From the latest message; without one, the defaults.
    explicit NoticeSystemData(SystemMsgData* msg = nullptr);
    // The title is always the system title of the current language, whatever the text holds.
    explicit NoticeSystemData(const std::string& text);

    std::string getStringData() const override;
    // The store counts every unread message of a run it announces as one.
    using NoticeMsgData::setNewCount;

    int getSystemID() const { return m_systemID; }

private:
    int m_systemID = 0;
};

}  // namespace zavolo
