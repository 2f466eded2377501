/*
 * Holds what all notices share: their JSON members, their key and the arithmetic of the unread
 * count. A derived class writes its own members next to writeBaseMembers() and reads them next to
 * readBaseMembers(). The stored type is read only by checkType(), which lets a caller choose the
 * class before it builds the object.
 */
#include "hall/data/message/NoticeMsgData.h"

#include <stdexcept>

#include "core/util/JsonHelper.h"
#include "engine/io/Files.h"

namespace zavolo {

NoticeMsgData::NoticeMsgData(NoticeMsgType type, int sortLevel, int dataID)
    : m_noticeMsgType(type), m_sortLevel(sortLevel), m_dataID(dataID) {}

std::string NoticeMsgData::getStringData() const {
    // Reached only when a derived class does not override this; such a notice throws as soon as it
    // is stored.
    throw std::logic_error("The method or operation is not implemented.");
}

std::string NoticeMsgData::getJsonString() const {
    JsonHelper json;
    writeBaseMembers(json);
    return json.toString();
}

void NoticeMsgData::writeBaseMembers(JsonHelper& json) const {
    json.setValue("_noticeMsgType", static_cast<int>(m_noticeMsgType));
    json.setValue("m_sortLevel", m_sortLevel);
    json.setValue("m_dataID", m_dataID);
    json.setValue("m_icon", m_icon);
    json.setValue("m_title", m_title);
    json.setValue("m_content", m_content);
    json.setValue("_time", m_time.TimeSeconds());
    json.setValue("m_newCount", m_newCount);
}

void NoticeMsgData::initWithJson(const std::string& text) {
    JsonHelper json;
    // Text that does not parse leaves the members as the constructor set them.
    if (json.parse(text))
        readBaseMembers(json);
}

void NoticeMsgData::readBaseMembers(const JsonHelper& json) {
    // The type is not read back, since the constructor has fixed it for the class. The sort level
    // is, so a derived class that wants its own value must set it again afterwards.
    json.getValue("m_sortLevel", m_sortLevel);
    json.getValue("m_dataID", m_dataID);
    json.getValue("m_icon", m_icon);
    json.getValue("m_title", m_title);
    json.getValue("m_content", m_content);
    m_time = json.getDateTime("_time", DateTime(0L));
    json.getValue("m_newCount", m_newCount);
}

std::string NoticeMsgData::getDataKey() const {
    return makeDataKey(m_noticeMsgType, m_dataID);
}

std::string NoticeMsgData::makeDataKey(NoticeMsgType type, int dataID) {
    // Type 1 with ID 7 gives "1_7"; the type in front keeps equal IDs of different kinds apart.
    return fmt::format("{}_{}", static_cast<int>(type), dataID);
}

NoticeMsgData::NoticeMsgType NoticeMsgData::checkType(const std::string& text) {
    JsonHelper json;
    if (!json.parse(text))
        return TypeSystem;
    // The number is cast without a range check, so callers must handle values outside the enum.
    return static_cast<NoticeMsgType>(json.getInt("_noticeMsgType"));
}

bool NoticeMsgData::updateNewCount(NoticeMsgData* other) {
    // A null or already read notice adds nothing, and false tells that the count is unchanged.
    // Otherwise 1 here and 4 there make 5.
    if (!other || other->m_newCount <= 0)
        return false;
    m_newCount += other->m_newCount;
    return true;
}

bool NoticeMsgData::resetNewCount() {
    if (m_newCount <= 0)
        return false;
    m_newCount = 0;
    return true;
}

std::string NoticeMsgData::packagedPicture(const std::string& path) {
    // The endings are compared with case, so "a.PNG" is refused. The files are asked only once the
    // path has passed the tests of its form; a refused path becomes the empty string, with a
    // warning unless it was empty already.
    const bool isPicture = path.ends_with(".png") || path.ends_with(".jpg");
    const bool staysInside = !path.starts_with('/') && path.find("..") == std::string::npos &&
                             path.find('\\') == std::string::npos && path.find("://") == std::string::npos;
    if (isPicture && staysInside && files().exists(path))
        return path;
    if (!path.empty())
        logWarning("NoticeMsgData: ignored the picture \"{}\", which is not one of the package", path);
    return "";
}

}  // namespace zavolo
