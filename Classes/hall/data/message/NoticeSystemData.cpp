/*
 * Builds the system notice either from a message or from its stored JSON text, and writes it back
 * as the base members plus the system id.
 */
#include "hall/data/message/NoticeSystemData.h"

#include "core/Languages.h"
#include "core/util/JsonHelper.h"
#include "hall/data/message/SystemMsgData.h"

namespace zavolo {
namespace {

constexpr int kSystemDataID = -1000;
constexpr int kSystemSortLevel = 0;

std::string systemTitle() {
    return Languages::getInstance()->getStringForKey("TitleSystemMessage");
}

}  // namespace

NoticeSystemData::NoticeSystemData(SystemMsgData* msg) : NoticeMsgData(TypeSystem, kSystemSortLevel, -1) {
    if (!msg)
        return;
    // Without a message the data id stays -1, so such a record does not share the real notice's
    // key.
    setDataID(kSystemDataID);
    m_systemID = msg->getID();
    setIcon(msg->getIcon());
    setTitle(systemTitle());
    setContent(msg->getTitle());
    setTime(msg->getTime());
    if (msg->getIsRead())
        setNewCount(0);
}

NoticeSystemData::NoticeSystemData(const std::string& text) : NoticeMsgData(TypeSystem, kSystemSortLevel, -1) {
    JsonHelper json;
    if (json.parse(text)) {
        readBaseMembers(json);
        json.getValue("m_systemID", m_systemID);
    }
    // Set after the read, so the current language wins over a title that was stored under another
    // one.
    setTitle(systemTitle());
    setSortLevel(kSystemSortLevel);
}

std::string NoticeSystemData::getStringData() const {
    JsonHelper json;
    writeBaseMembers(json);
    json.setValue("m_systemID", m_systemID);
    return json.toString();
}

}  // namespace zavolo
