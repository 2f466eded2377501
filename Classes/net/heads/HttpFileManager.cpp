#include "net/heads/HttpFileManager.h"

#include <fmt/format.h>

#include "hall/data/UserData.h"
#include "net/files/VxHttpFileQueue.h"
#include "net/heads/HttpHeadInfoDelegate.h"

namespace zavolo {
namespace {

constexpr int kSocialLoginType = 1;
constexpr int kSocialFace = 10;

// Caches `info` under `key`, or hands its listeners to the request cached there, which it then answers instead.
// Answers the request to work on.
HttpHeadInfo* join(std::map<int, RefPtr<HttpHeadInfo>>& cache, int key, HttpHeadInfo* info) {
    RefPtr<HttpHeadInfo>& cached = cache[key];
    if (!cached || cached == info) {
        cached = info;
        return info;
    }
    const RefPtr<HttpHeadInfo> keep(info);
    info->detechSelf();
    // Moved, not copied: a plain listener belongs to one request only.
    cached->takeDelegates(*info);
    cached->setIsCancel(false);
    return cached;
}

template <class Delegate>
void stopListening(std::map<int, RefPtr<HttpHeadInfo>>& cache, Delegate* delegate) {
    for (auto& [key, info] : cache) {
        if (info->hasDelegate(delegate)) {
            info->removeDelegate(delegate);
            info->setIsCancel(true);
        }
    }
}

}  // namespace

HttpFileManager::~HttpFileManager() {
    for (auto* cache : {&m_players, &m_clubs}) {
        for (auto& [key, info] : *cache)
            letGo(info);
    }
    cleanMyHeader();
}

void HttpFileManager::letGo(RefPtr<HttpHeadInfo>& info) {
    if (info)
        std::exchange(info, nullptr)->detechSelf();
}

void HttpFileManager::getPlayerHeaderPath(HttpHeadInfo* info) {
    if (!info)
        return;
    const bool cached = m_players.contains(info->getUserID());
    HttpHeadInfo* entry = join(m_players, info->getUserID(), info);
    if (cached)
        entry->setFaceID(info->getFaceID());
    entry->aysnGetHeaderPath();
}

void HttpFileManager::stopGetPlayerHeaderPath(HttpHeadInfoDelegate* delegate) {
    stopListening(m_players, static_cast<VxHttpFileQueueDelegate*>(delegate));
}

void HttpFileManager::getClubIconPath(HttpHeadInfo* info) {
    if (!info)
        return;
    join(m_clubs, info->getClubID(), info)->aysnGetClubIconPath();
}

void HttpFileManager::stopGetClubIconPath(HttpHeadInfoDelegate* delegate) {
    stopListening(m_clubs, static_cast<VxHttpFileQueueDelegate*>(delegate));
}

HttpHeadInfo* HttpFileManager::getPlayerHeader(int userId) const {
    const auto found = m_players.find(userId);
    return found == m_players.end() ? nullptr : found->second.get();
}

HttpHeadInfo* HttpFileManager::getClubHeader(int clubId) const {
    const auto found = m_clubs.find(clubId);
    return found == m_clubs.end() ? nullptr : found->second.get();
}

void HttpFileManager::aysnGetImage(const char* url, const char* name, Ref* object, VxHttpFileQueueDelegate* delegate) {
    const std::string key = getLoacalFileName(name);
    if (key.empty()) {
        // An item of its own, with no path to write to, so that the listener hears the failure.
        VxHttpFileItem::create(url, nullptr, delegate, nullptr)->start();
        return;
    }
    RefPtr<VxHttpFileItem>& item = m_images[key];
    if (!item)
        item = VxHttpFileItem::create(nullptr, key.c_str(), nullptr, nullptr);
    item->setObject(object);
    item->addDelegate(delegate);
    item->setUrl(url);
    item->setIsUseExistFile(true);
    item->start();
}

void HttpFileManager::stopGetImage(VxHttpFileQueueDelegate* delegate) {
    for (auto& [name, item] : m_images) {
        if (item->hasDelegate(delegate)) {
            item->removeDelegate(delegate);
            VxHttpFileQueue::getInstance()->removeHttpFileItem(item);
        }
    }
}

std::string HttpFileManager::getLoacalFileName(const char* name) const {
    std::string file = HttpHeadInfo::localPath(HttpHeadInfo::kHeadFolder, name ? name : "");
    logInfo("getLoacalFileName  file = {}", file);
    return file;
}

VxHttpFileItem* HttpFileManager::getImage(const std::string& localFileName) const {
    const auto found = m_images.find(localFileName);
    return found == m_images.end() ? nullptr : found->second.get();
}

void HttpFileManager::detachDelegate(HttpHeadInfoDelegate* delegate) {
    for (const RefPtr<HttpHeadInfo>* own : {&m_photoHead, &m_accountHead, &m_systemHead}) {
        if (*own)
            (*own)->removeDelegate(delegate);
    }
    for (auto& [userId, info] : m_players)
        info->removeDelegate(delegate);
}

void HttpFileManager::setMyHeads(RefPtr<HttpHeadInfo> photo, RefPtr<HttpHeadInfo> account,
                                 RefPtr<HttpHeadInfo> system) {
    cleanMyHeader();
    m_photoHead = std::move(photo);
    m_accountHead = std::move(account);
    m_systemHead = std::move(system);
}

void HttpFileManager::asynGetAccoutHeaderPath(HttpHeadInfoDelegate* delegate) {
    if (UserData::getInstance()->getLoginType() == 0 || !m_accountHead)
        return;
    const RefPtr<HttpHeadInfo> entry = m_accountHead;
    entry->addDelegate(delegate);
    entry->aysnGetHeaderPath();
}

void HttpFileManager::aysnGetPhotoHeaderPath(HttpHeadInfoDelegate* delegate) {
    if (!m_photoHead)
        return;
    const RefPtr<HttpHeadInfo> entry = m_photoHead;
    entry->getHeaderPath();
    entry->addDelegate(delegate);
    entry->aysnGetHeaderPath();
}

std::string HttpFileManager::getMyHeaderPath() const {
    return HttpHeadInfo::localPath(HttpHeadInfo::kHeadFolder,
                                   fmt::format("photo_{}.png", UserData::getInstance()->getUserID()));
}

void HttpFileManager::switchHead(int faceId) {
    RefPtr<HttpHeadInfo> chosen = m_systemHead;
    if (faceId == HttpHeadInfo::kPhotoFace)
        chosen = m_photoHead;
    else if (faceId == faceIdByLoginType(kSocialLoginType))
        chosen = m_accountHead;
    else if (m_systemHead)
        m_systemHead->setFaceID(faceId);
    if (chosen == m_myHead)
        return;
    m_myHead = chosen;
    logInfo("HttpFileManager::setFaceID {} ", chosen ? chosen->getDelegates().size() : 0);
}

void HttpFileManager::cleanMyHeader() {
    m_myHead = nullptr;
    letGo(m_photoHead);
    letGo(m_accountHead);
    letGo(m_systemHead);
}

int HttpFileManager::faceIdByLoginType(int loginType) {
    return loginType == kSocialLoginType ? kSocialFace : 0;
}

}  // namespace zavolo
