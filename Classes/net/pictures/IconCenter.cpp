#include "net/pictures/IconCenter.h"

#include <algorithm>

#include "core/util/AppLog.h"
#include "core/util/DateTime.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"

namespace zavolo {
namespace {

constexpr const char* kFolder = "ImageIcon";
constexpr const char* kUserDefault = "res/ui/common/user_ico.png";
constexpr const char* kClubDefault = "res/ui/common/notice_ico_club@2x.png";
// The icon store of earlier versions: its index file and its two picture folders.
constexpr const char* kOldIndex = "IconView.xml";
constexpr const char* kOldFolders[] = {"HeadIcon", "ClubIcon"};
constexpr std::size_t kInitialRoom = 3;

// Replies go to whichever cache there is by then: none after the engine has stopped.
template <class Handler>
engine::HttpClient::Callback toCenter(IconCenter::IconDownloadData record, Handler handler) {
    return [record = std::move(record), handler](const engine::HttpResponse& response) {
        if (auto* center = Services::find<IconCenter>())
            (center->*handler)(record, response);
    };
}

}  // namespace

IconCenter::IconCenter() : m_folder(kFolder) {
    m_observers.reserve(kInitialRoom);
    cleanLocalIcon(kKeptDays, kMostExpiredAtStart);
}

IconCenter::~IconCenter() = default;

std::string IconCenter::getDefaultIcon(IconType type) {
    switch (type) {
        case IconTypeUser:
            return kUserDefault;
        case IconTypeClub:
            return kClubDefault;
    }
    return "";
}

std::string IconCenter::getLocalIconPath(int id, IconType type) const {
    return m_folder.picturePath(id, type);
}

void IconCenter::sendGetImage(int id, IconType type, Owner* target, IconObserver::Done done,
                              IconObserver::Start start) {
    addObserver(id, type, target, std::move(done), std::move(start));
    const std::string path = getLocalIconPath(id, type);
    if (path.empty())
        return;
    if (engine::files().exists(path)) {
        if (const auto observer = std::ranges::find_if(
                m_observers, [&](const RefPtr<IconObserver>& each) { return each->getTarget() == target; });
            observer != m_observers.end())
            RefPtr<IconObserver>(*observer)->performSelector(true, path);
        return;
    }
    const std::string key = IconObserver::createKey(id, type);
    if (checkIsSended(key))
        return;
    if (type == IconTypeUser)
        sendGetUserIconUrl(id, key);
    else
        sendGetClubIconUrl(id, key);
}

void IconCenter::cancleCallback(Owner* target) {
    removeObserverByTarget(target);
}

void IconCenter::addObserver(int id, IconType type, Owner* target, IconObserver::Done done, IconObserver::Start start) {
    // A destroyed target reads as null; its observer is of no more use.
    std::erase_if(m_observers, [](const RefPtr<IconObserver>& each) { return each->getTarget() == nullptr; });
    RefPtr<IconObserver> observer;
    const auto existing = std::ranges::find_if(
        m_observers, [&](const RefPtr<IconObserver>& each) { return each->getTarget() == target; });
    if (existing != m_observers.end()) {
        // The newest request of an avatar replaces its earlier one, so that a reused avatar never shows the picture
        // of whom it showed before.
        observer = *existing;
    } else {
        observer = makeRef<IconObserver>();
        observer->setTarget(target);
        m_observers.push_back(observer);
    }
    observer->setKey(IconObserver::createKey(id, type));
    observer->setIconID(id);
    observer->setIconType(type);
    observer->setSelector(std::move(done));
    observer->setStart(std::move(start));
}

bool IconCenter::removeObserverByTarget(Owner* target) {
    const auto found = std::ranges::find_if(
        m_observers, [&](const RefPtr<IconObserver>& observer) { return observer->getTarget() == target; });
    if (found == m_observers.end())
        return false;
    m_observers.erase(found);
    return true;
}

bool IconCenter::checkIsSended(const std::string& key) {
    return !m_sentKeys.insert(key).second;
}

void IconCenter::sendGetUserIconUrl(int id, const std::string& key) {
    const std::string url =
        WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/member/getheadimg", WebApiSign::Form().add("mids", id));
    engine::http().enqueue({.url = url, .tag = "SendGetUserIconUrl"},
                           toCenter({key, id, IconTypeUser, ""}, &IconCenter::onHttpUserIconCallback));
}

void IconCenter::sendGetClubIconUrl(int id, const std::string& key) {
    const std::string url =
        WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/club/getheadimg", WebApiSign::Form().add("cid", id));
    engine::http().enqueue({.url = url, .tag = "SendGetClubIconUrl"},
                           toCenter({key, id, IconTypeClub, ""}, &IconCenter::onHttpClubIconCallback));
}

void IconCenter::onHttpUserIconCallback(const IconDownloadData& record, const engine::HttpResponse& response) {
    if (!response.succeeded)
        return;
    const WebApiReply reply(response.body);
    const JsonHelper::Value& data = reply.data();
    if (reply.errcode() < 0 || !data.IsArray() || data.Empty() || !data[0].IsObject() || !data[0].HasMember("filepath"))
        return;
    const std::string url = WebApiReply::stringOf(data[0], "filepath");
    if (!url.empty())
        sendGetHttpImage(record.key, record.id, record.type, url);
}

void IconCenter::onHttpClubIconCallback(const IconDownloadData& record, const engine::HttpResponse& response) {
    if (!response.succeeded)
        return;
    const WebApiReply reply(response.body);
    const JsonHelper::Value& data = reply.data();
    if (reply.errcode() < 0 || !data.IsObject() || !data.HasMember("headimg"))
        return;
    sendGetHttpImage(record.key, record.id, record.type, WebApiReply::stringOf(data, "headimg"));
}

void IconCenter::sendGetHttpImage(const std::string& key, int id, IconType type, const std::string& url) {
    m_downloads.push_back({key, id, type, url});
    AppLog::info("*************** add send get image key is %s.", key);
    sendImmedByArray();
}

void IconCenter::sendImmedByArray() {
    if (m_downloads.empty()) {
        AppLog::info("*************** send Immediate end m_imgObservers count is 0.");
        return;
    }
    while (m_inFlight < kMostDownloads && !m_downloads.empty()) {
        IconDownloadData record = std::move(m_downloads.front());
        m_downloads.pop_front();
        notify(record.key, [](const IconObserver& observer) { observer.performStart(); });
        ++m_inFlight;
        AppLog::info("*************** send Immediate key is %s, time is %s.", record.key,
                     DateTime().ToString("%Y-%m-%d %H:%M:%S"));
        // The address came from the service: the client fetches it only over http and https.
        const std::string url = record.url;
        engine::http().sendNow({.url = url, .tag = "SendGetImageData"},
                               toCenter(std::move(record), &IconCenter::onHttpImageCallback));
    }
}

void IconCenter::onHttpImageCallback(const IconDownloadData& record, const engine::HttpResponse& response) {
    --m_inFlight;
    // A picture that could not be written is a failed download.
    const std::string path = response.succeeded ? saveImage(record.id, record.type, response.body) : "";
    notify(record.key, [&](const IconObserver& observer) { observer.performSelector(!path.empty(), path); });
    sendImmedByArray();
}

std::string IconCenter::saveImage(int id, IconType type, const std::string& bytes) {
    return m_folder.save(id, type, bytes);
}

void IconCenter::saveMyImage(int id, IconType type, const std::string& localFile) {
    const auto bytes = engine::files().read(localFile);
    if (!bytes)
        return;
    const std::string path = saveImage(id, type, *bytes);
    std::vector<RefPtr<IconObserver>> showing;
    for (const RefPtr<IconObserver>& observer : m_observers) {
        if (observer->getIconID() == id && observer->getIconType() == type)
            showing.push_back(observer);
    }
    for (const RefPtr<IconObserver>& observer : showing) {
        if (std::ranges::find(m_observers, observer) != m_observers.end())
            observer->performSelector(!path.empty(), path);
    }
}

template <class Deliver>
void IconCenter::notify(const std::string& key, Deliver deliver) {
    // A callback may cancel observers, its own or others', so the list is walked on a copy and each observer is
    // checked to be still there, still waiting for this key, when its turn comes.
    const std::vector<RefPtr<IconObserver>> waiting = m_observers;
    for (const RefPtr<IconObserver>& observer : waiting) {
        if (std::ranges::find(m_observers, observer) != m_observers.end() && observer->getKey() == key)
            deliver(*observer);
    }
}

void IconCenter::cleanLocalIcon(int days, int maxCount) {
    const std::string& writable = engine::files().writablePath();
    if (engine::files().exists(writable + kOldIndex)) {
        for (const char* folder : kOldFolders) {
            if (engine::files().isFolder(writable + folder))
                engine::files().removeFolder(writable + folder);
        }
        engine::files().remove(writable + kOldIndex);
    }
    m_folder.removeExpired(days, maxCount);
}

void IconCenter::cleanLocalIcon(int id, IconType type) {
    m_folder.remove(id, type);
}

}  // namespace zavolo
