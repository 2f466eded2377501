#pragma once

#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

// One announcement from the service's web interface, kept as one flat JSON object under "<id>_-100". Counted: make
// records with make<>(), which lets them live to the end of the frame unless a holder retains them. GL thread only.
class SystemMsgData : public Ref {
public:
    SystemMsgData() = default;
    // Every member read from `text`; one that is absent, or of another kind, gives 0, "" or false.
    explicit SystemMsgData(const std::string& text);

    std::string getStringData() const;
    std::string getDataKey() const;

    int getID() const { return m_id; }
    std::string getIcon() const { return m_icon; }
    std::string getTitle() const { return m_title; }
    std::string getSubTitle() const { return m_subTitle; }
    std::string getContent() const { return m_content; }
    DateTime getTime() const { return m_time; }
    bool getIsRead() const { return m_isRead; }
    int getType() const { return m_type; }
    std::string getChannel() const { return m_channel; }
    std::string getPicUrl() const { return m_picUrl; }
    std::string getUrl() const { return m_url; }
    // The message's own date, when it starts.
    DateTime getNotice() const { return m_notice; }

    void setID(int id) { m_id = id; }
    void setIcon(std::string icon) { m_icon = std::move(icon); }
    void setTitle(std::string title) { m_title = std::move(title); }
    void setSubTitle(std::string subTitle) { m_subTitle = std::move(subTitle); }
    void setContent(std::string content) { m_content = std::move(content); }
    void setIsRead(bool isRead) { m_isRead = isRead; }
    void setType(int type) { m_type = type; }
    void setChannel(std::string channel) { m_channel = std::move(channel); }
    void setPicUrl(std::string url) { m_picUrl = std::move(url); }
    void setUrl(std::string url) { m_url = std::move(url); }
    void setNotice(DateTime notice) { m_notice = notice; }

private:
    int m_id = 0;
    std::string m_icon;
    std::string m_title;
    std::string m_subTitle;
    std::string m_content;
    DateTime m_time;
    bool m_isRead = false;
    int m_type = 0;
    std::string m_channel;
    std::string m_picUrl;
    std::string m_url;
    DateTime m_notice;
};

}  // namespace zavolo
