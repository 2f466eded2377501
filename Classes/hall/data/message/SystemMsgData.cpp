/*
 * Turns a system message into flat JSON text and back. The constructor and getStringData() mirror
 * each other, so a key renamed in one and not the other silently loses that member when a stored
 * message is read.
 */
#include "hall/data/message/SystemMsgData.h"

#include "core/util/JsonHelper.h"

namespace zavolo {

SystemMsgData::SystemMsgData(const std::string& text) {
    JsonHelper json;
    if (!json.parse(text))
        return;
    json.getValue("m_id", m_id);
    json.getValue("m_icon", m_icon);
    json.getValue("m_title", m_title);
    json.getValue("m_subTitle", m_subTitle);
    // Times are stored as seconds under names without the "m_" prefix; a missing one becomes
    // second 0.
    m_time = json.getDateTime("_time", DateTime(0L));
    json.getValue("m_content", m_content);
    json.getValue("m_isRead", m_isRead);
    json.getValue("m_type", m_type);
    json.getValue("m_channel", m_channel);
    json.getValue("m_picUrl", m_picUrl);
    json.getValue("m_url", m_url);
    m_notice = json.getDateTime("_notice", DateTime(0L));
}

std::string SystemMsgData::getStringData() const {
    JsonHelper json;
    json.setValue("m_id", m_id);
    json.setValue("m_icon", m_icon);
    json.setValue("m_title", m_title);
    json.setValue("m_subTitle", m_subTitle);
    json.setValue("_time", m_time.TimeSeconds());
    json.setValue("m_content", m_content);
    json.setValue("m_isRead", m_isRead);
    json.setValue("m_type", m_type);
    json.setValue("m_channel", m_channel);
    json.setValue("m_picUrl", m_picUrl);
    json.setValue("m_url", m_url);
    json.setValue("_notice", m_notice.TimeSeconds());
    return json.toString();
}

// The suffix is fixed, so the id alone tells messages apart: id 12 gives "12_-100".
std::string SystemMsgData::getDataKey() const {
    return fmt::format("{}_{}", m_id, -100);
}

}  // namespace zavolo
