#include "net/pictures/ImageWall.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "net/pictures/PictureFolder.h"
#include "net/web/HttpHelper.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"

namespace zavolo {
namespace {

constexpr const char* kFolder = "ImageWall";
constexpr std::size_t kInitialRoom = 3;

struct ImageWallInstance {
    RefPtr<ImageWall> wall = makeRef<ImageWall>();
};

PictureFolder folder() {
    return PictureFolder(kFolder);
}

// Replies go to whichever wall there is by then: none after the engine has stopped.
template <class Record, class Handler>
engine::HttpClient::Callback toWall(Record record, Handler handler) {
    return [record = std::move(record), handler](const engine::HttpResponse& response) {
        if (auto* instance = Services::find<ImageWallInstance>())
            (instance->wall.get()->*handler)(record, response);
    };
}

int pictureIdOf(const std::string& text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

template <class Observer>
auto findKey(std::vector<RefPtr<Observer>>& observers, const std::string& key) {
    return std::ranges::find_if(observers, [&](const RefPtr<Observer>& observer) { return observer->getKey() == key; });
}

}  // namespace

ImageWall* ImageWall::getInstance() {
    return Services::get<ImageWallInstance>().wall;
}

ImageWall::ImageWall() {
    m_urlObservers.reserve(kInitialRoom);
    m_downloads.reserve(kInitialRoom);
    m_deleteObservers.reserve(kInitialRoom);
    cleanLocalImage(kKeptDays, kMostExpiredAtStart);
}

ImageWall::~ImageWall() = default;

void ImageWall::addImage(int id, ImageType type, Owner* target, ImageWallUrlObserver::Selector selector) {
    getInstance()->sendGetUrl(id, type, target, std::move(selector));
}

void ImageWall::deleteImage(int pictureId, const std::string& signinKey, ImageType type, Owner* target,
                            ImageWallDeleteObserver::Selector selector) {
    getInstance()->sendDeleteImage(pictureId, signinKey, type, target, std::move(selector));
}

void ImageWall::clean(Owner* target) {
    if (auto* instance = Services::find<ImageWallInstance>())
        instance->wall->removeObserverByTarget(target);
}

std::string ImageWall::saveMyImage(int pictureId, ImageType type, const std::string& localFile) {
    const auto bytes = engine::files().read(localFile);
    return bytes ? saveImage(pictureId, type, *bytes) : "";
}

std::string ImageWall::getRequestUrl(int id, ImageType type) const {
    switch (type) {
        case ImageTypeMember:
            return WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/member/getbackimglist",
                                   WebApiSign::Form().add("mid", id));
        case ImageTypeClub:
            return WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/club/getbackimglist",
                                   WebApiSign::Form().add("cid", id));
    }
    return "";
}

std::string ImageWall::getDeleteImageUrl(int pictureId, const std::string& signinKey, ImageType type) const {
    const auto form = WebApiSign::Form().add("id", pictureId).addTyped("signin_key", signinKey);
    switch (type) {
        case ImageTypeMember:
            return WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/member/delbackimg", form);
        case ImageTypeClub:
            return WebApiSign::url(WebApiConfig::accountBaseUrl(), "/api/club/delbackimg", form);
    }
    return "";
}

std::string ImageWall::keyWithHash(const std::string& url, const void* target) {
    return HttpHelper::keyWithHash(url, target);
}

std::string ImageWall::getLocalImage(int id, ImageType type) {
    return folder().picturePath(id, type);
}

std::string ImageWall::saveImage(int id, ImageType type, const std::string& bytes) {
    return folder().save(id, type, bytes);
}

void ImageWall::sendGetUrl(int id, ImageType type, Owner* target, ImageWallUrlObserver::Selector selector) {
    const std::string url = getRequestUrl(id, type);
    if (url.empty())
        return;
    forgetGoneTargets();
    const std::string key = keyWithHash(url, target);
    if (isContains(key))
        return;
    auto observer = makeRef<ImageWallUrlObserver>();
    observer->setKey(key);
    observer->setTarget(target);
    observer->setSelector(std::move(selector));
    m_urlObservers.push_back(std::move(observer));
    engine::http().sendNow({.url = url, .tag = key},
                           toWall(HttpGetUrlData{key, type}, &ImageWall::onHttpGetUrlCallbacks));
}

void ImageWall::onHttpGetUrlCallbacks(const HttpGetUrlData& record, const engine::HttpResponse& response) {
    if (!response.succeeded)
        return;
    const WebApiReply reply(response.body);
    const JsonHelper::Value& data = reply.data();
    if (reply.errcode() < 0 || !data.IsArray() || data.Empty())
        return;
    const std::string key = isContains(record.key) ? record.key : "";
    for (const JsonHelper::Value& element : data.GetArray()) {
        const int pictureId = pictureIdOf(WebApiReply::stringOf(element, "id"));
        const std::string url = WebApiReply::stringOf(element, "url");
        if (pictureId != 0 && !url.empty())
            sendDownloadImage(key, pictureId, record.type, url);
    }
}

void ImageWall::sendDownloadImage(const std::string& key, int id, ImageType type, const std::string& url) {
    const std::string path = getLocalImage(id, type);
    if (path.empty())
        return;
    if (engine::files().exists(path))
        noticeImage(key, id, path);
    else
        m_downloads.push_back(makeRef<ImageWallDownloadObserver>(key, id, type, url));
    sendDownloadImageByArray();
}

void ImageWall::sendDownloadImageByArray() {
    while (m_inFlight < kMostDownloads && !m_downloads.empty()) {
        const RefPtr<ImageWallDownloadObserver> next = m_downloads.front();
        m_downloads.erase(m_downloads.begin());
        ++m_inFlight;
        // The address came from the service: the client fetches it only over http and https.
        engine::http().sendNow({.url = next->getUrl(), .tag = next->getKey()},
                               toWall(HttpGetImageData{next->getKey(), next->getID(), next->getType()},
                                      &ImageWall::onHttpDownloadImageCallbacks));
    }
}

void ImageWall::onHttpDownloadImageCallbacks(const HttpGetImageData& record, const engine::HttpResponse& response) {
    --m_inFlight;
    if (response.succeeded && !response.body.empty()) {
        // A picture that could not be written is not delivered.
        const std::string path = saveImage(record.id, record.type, response.body);
        if (!path.empty())
            noticeImage(record.key, record.id, path);
    }
    sendDownloadImageByArray();
}

void ImageWall::sendDeleteImage(int pictureId, const std::string& signinKey, ImageType type, Owner* target,
                                ImageWallDeleteObserver::Selector selector) {
    const std::string url = getDeleteImageUrl(pictureId, signinKey, type);
    if (url.empty())
        return;
    forgetGoneTargets();
    const std::string key = keyWithHash(url, target);
    if (findKey(m_deleteObservers, key) != m_deleteObservers.end())
        return;
    auto observer = makeRef<ImageWallDeleteObserver>();
    observer->setKey(key);
    observer->setTarget(target);
    observer->setSelector(std::move(selector));
    m_deleteObservers.push_back(std::move(observer));
    engine::http().sendNow({.url = url, .tag = key},
                           toWall(HttpDeleteImageData{key, pictureId, type}, &ImageWall::onHttpDeleteImageCallbacks));
}

void ImageWall::onHttpDeleteImageCallbacks(const HttpDeleteImageData& record, const engine::HttpResponse& response) {
    const bool ok = response.succeeded && WebApiReply(response.body).succeeded();
    // The service may have deleted it even when the answer was lost, so the cached copy goes in every case.
    cleanLocalImageByID(record.id, record.type);
    const auto found = findKey(m_deleteObservers, record.key);
    if (found == m_deleteObservers.end())
        return;
    // Taken off the list before the call, so that a selector that cleans its screen removes nothing twice.
    const RefPtr<ImageWallDeleteObserver> observer = *found;
    m_deleteObservers.erase(found);
    observer->performSelector(ok);
}

bool ImageWall::isContains(const std::string& key) const {
    return std::ranges::any_of(m_urlObservers,
                               [&](const RefPtr<ImageWallUrlObserver>& observer) { return observer->getKey() == key; });
}

void ImageWall::noticeImage(const std::string& key, int id, const std::string& path) {
    if (key.empty())
        return;
    const auto found = findKey(m_urlObservers, key);
    if (found == m_urlObservers.end())
        return;
    // Held through the call: its selector may clean the screen, and with it this observer.
    const RefPtr<ImageWallUrlObserver> observer = *found;
    observer->performSelector(id, path);
}

void ImageWall::removeObserverByTarget(Owner* target) {
    std::vector<std::string> keys;
    for (const RefPtr<ImageWallUrlObserver>& observer : m_urlObservers) {
        if (observer->getTarget() == target)
            keys.push_back(observer->getKey());
    }
    for (const std::string& key : keys)
        removeDownloadImageByKey(key);
    std::erase_if(m_urlObservers, [&](const RefPtr<ImageWallUrlObserver>& observer) {
        return std::ranges::find(keys, observer->getKey()) != keys.end();
    });
    std::erase_if(m_deleteObservers,
                  [&](const RefPtr<ImageWallDeleteObserver>& observer) { return observer->getTarget() == target; });
}

void ImageWall::forgetGoneTargets() {
    // A destroyed target reads as null; a new object at its address must not find its requests.
    removeObserverByTarget(nullptr);
}

void ImageWall::removeDownloadImageByKey(const std::string& key) {
    std::erase_if(m_downloads,
                  [&](const RefPtr<ImageWallDownloadObserver>& download) { return download->getKey() == key; });
}

void ImageWall::cleanLocalImage(int days, int maxCount) {
    folder().removeExpired(days, maxCount);
}

void ImageWall::cleanLocalImageByID(int id, ImageType type) {
    folder().remove(id, type);
}

}  // namespace zavolo
