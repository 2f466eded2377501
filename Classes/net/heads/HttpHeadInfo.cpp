#include "net/heads/HttpHeadInfo.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "hall/data/UserData.h"
#include "net/files/VxHttpFileQueue.h"
#include "net/files/WritableFile.h"
#include "net/heads/HttpHeadInfoDelegate.h"
#include "net/requests/UserInfoRequest.h"

namespace zavolo {
namespace {

constexpr const char* kPackagedFolder = "res/ui/";
constexpr const char* kMaleHeadName = "common/user_ico.png";
constexpr const char* kFemaleHeadName = "common/user_ico_gril.png";

// What the picture at `path` leaves behind: the engine's copy and the file.
void forgetPicture(const std::string& path) {
    engine::textures().drop(path);
    engine::files().remove(path);
}

}  // namespace

HttpHeadInfo* HttpHeadInfo::create(int gender, int faceId, const char* url, int userId, HttpImageType type) {
    auto* info = make<HttpHeadInfo>();
    info->setGender(gender);
    info->setFaceID(faceId);
    info->setUrl(url);
    info->setUserID(userId);
    info->setImageType(type);
    info->setIsMine(UserData::getInstance()->isSelf(userId));
    return info;
}

RefPtr<HttpHeadInfo> HttpHeadInfo::createMyHead(int faceId, const char* faceCode, int userId, HttpImageType type) {
    auto info = makeRef<HttpHeadInfo>();
    info->setIsMine(true);
    info->setFaceID(faceId);
    info->setFaceCode(faceCode);
    info->setUserID(userId);
    info->setImageType(type);
    return info;
}

HttpHeadInfo* HttpHeadInfo::createClubIcon(const char* url, int clubId, HttpImageType type) {
    auto* info = make<HttpHeadInfo>();
    info->setUrl(url);
    info->setClubID(clubId);
    info->setImageType(type);
    return info;
}

HttpHeadInfo* HttpHeadInfo::createBackInfo(int userId, int pickId, HttpImageType type) {
    auto* info = make<HttpHeadInfo>();
    info->setUserID(userId);
    info->setPickID(pickId);
    info->setImageType(type);
    return info;
}

HttpHeadInfo* HttpHeadInfo::createClubBackInfo(int clubId, int pickId, HttpImageType type) {
    auto* info = make<HttpHeadInfo>();
    info->setClubID(clubId);
    info->setPickID(pickId);
    info->setImageType(type);
    return info;
}

std::string HttpHeadInfo::localPath(std::string_view folder, std::string_view name) {
    const std::string file = writable::fileName(name);
    if (file.empty()) {
        logError("HttpHeadInfo refused the file name \"{}\"", name);
        return "";
    }
    const std::string folderPath = fmt::format("{}{}/", engine::files().writablePath(), folder);
    if (!engine::files().isFolder(folderPath))
        engine::files().createFolder(folderPath);
    return folderPath + file;
}

HttpHeadInfo::HttpHeadInfo() {
    addDelegate(this);
}

HttpHeadInfo::~HttpHeadInfo() = default;

void HttpHeadInfo::setFaceCode(const char* faceCode) {
    if (faceCode)
        m_faceCode = faceCode;
}

const std::string& HttpHeadInfo::getPhotoImagePath() {
    m_photoPath = localPath(kHeadFolder, fmt::format("photo_{}.png", m_userId));
    return m_photoPath;
}

const std::string& HttpHeadInfo::getAccountImagePath() {
    std::string name = fmt::format("account_{}", m_userId);
    if (!getFileSuffix().empty())
        name += "." + getFileSuffix();
    m_accountPath = localPath(kHeadFolder, name);
    return m_accountPath;
}

const std::string& HttpHeadInfo::getPhotoClubIconPath() {
    m_photoPath = localPath(kClubFolder, fmt::format("clubIcon_{}.png", m_clubId));
    return m_photoPath;
}

const std::string& HttpHeadInfo::getBackPictPath() {
    if (m_headPath.empty()) {
        const std::string_view url = getUrl();
        const std::size_t slash = url.rfind('/');
        m_headPath = localPath(kBackFolder, slash == std::string_view::npos ? url : url.substr(slash + 1));
    }
    return m_headPath;
}

const std::string& HttpHeadInfo::getSysImagePath() {
    m_sysPath = UserData::getInstance()->getGender() == 1 ? kMaleHead : kFemaleHead;
    return m_sysPath;
}

const std::string& HttpHeadInfo::getGenderPath() {
    m_genderPath = fmt::format("{}{}", kPackagedFolder, m_gender != 0 ? kMaleHeadName : kFemaleHeadName);
    return m_genderPath;
}

const std::string& HttpHeadInfo::getHeaderPath() {
    if (!m_headDirty)
        return m_headPath;
    m_headDirty = false;
    if (m_faceId == kDefaultFace) {
        m_headPath = getSysImagePath();
    } else if (m_faceId == kPhotoFace) {
        const std::string photo = getPhotoImagePath();
        const bool exists = engine::files().exists(photo);
        if ((m_isMine && exists) || getIsDownload())
            m_headPath = photo;
        else
            refetch(getGenderPath());
        logInfo("HttpHeadInfo photoImage {} {} {}", m_headPath, int{m_isMine}, int{exists});
    }
    return m_headPath;
}

const std::string& HttpHeadInfo::getClubIconPath() {
    if (!m_headDirty)
        return m_headPath;
    m_headDirty = false;
    if (getUrl().empty()) {
        m_headPath = getSysClubIconPath();
        return m_headPath;
    }
    const std::string icon = getPhotoClubIconPath();
    const bool exists = engine::files().exists(icon);
    if (getIsDownload())
        m_headPath = icon;
    else
        refetch(getSysClubIconPath());
    logInfo("HttpHeadInfo photoImage {} {} {}", m_headPath, int{m_isMine}, int{exists});
    return m_headPath;
}

void HttpHeadInfo::refetch(const std::string& fallback) {
    m_headPath = fallback;
    forgetPicture(m_photoPath);
    downloadHeader();
}

void HttpHeadInfo::aysnGetHeaderPath() {
    const RefPtr<HttpHeadInfo> keep(this);
    getHeaderPath();
    notifyDelegates();
}

void HttpHeadInfo::aysnGetClubIconPath() {
    const RefPtr<HttpHeadInfo> keep(this);
    getClubIconPath();
    notifyDelegates();
}

void HttpHeadInfo::getPlayerBackPict() {
    const RefPtr<HttpHeadInfo> keep(this);
    const std::string& path = getBackPictPath();
    if (!path.empty() && engine::files().exists(path))
        notifyDelegates();
    else
        downloadBackPictImage();
}

void HttpHeadInfo::downloadHeader() {
    setPath(m_photoPath.c_str());
    start();
}

void HttpHeadInfo::downloadBackPictImage() {
    setPath(getBackPictPath().c_str());
    start();
}

void HttpHeadInfo::requestImageUrl() {
    // The account service knows the account by its number.
    int account = 0;
    const char* end = m_faceCode.data() + m_faceCode.size();
    if (const auto [next, error] = std::from_chars(m_faceCode.data(), end, account);
        error != std::errc{} || next != end) {
        logError("HttpHeadInfo has no account number to ask a picture for: \"{}\"", m_faceCode);
        return;
    }
    if (m_urlRequest)
        m_urlRequest->cancelRequest();
    // One reference for the request to give up when it starts, one held here while it runs.
    m_urlRequest = new UserInfoRequest;
    m_urlRequest->setDelegate(this);
    m_urlRequest->getAccountImageUrl(account);
}

void HttpHeadInfo::didGetAccountImageUrl(bool ok, const char* url) {
    const RefPtr<HttpHeadInfo> keep(this);
    m_urlRequest = nullptr;
    if (!ok || !url || !*url)
        return;
    setUrl(url);
    setPath(getAccountImagePath().c_str());
    if (!m_cancelled)
        start();
}

void HttpHeadInfo::setIsCancel(bool cancel) {
    m_cancelled = cancel;
    if (!cancel || !getDelegates().empty())
        return;
    const RefPtr<HttpHeadInfo> keep(this);
    if (const RefPtr<UserInfoRequest> request = std::exchange(m_urlRequest, nullptr))
        request->cancelRequest();
    VxHttpFileQueue::getInstance()->removeHttpFileItem(this);
}

void HttpHeadInfo::detechSelf() {
    removeDelegate(this);
}

void HttpHeadInfo::oneHttpFileFinished(bool ok, VxHttpFileItem* item, int /*code*/) {
    if (!ok || item != this)
        return;
    const RefPtr<HttpHeadInfo> keep(this);
    engine::textures().get(getPath());
    // A photo or a club icon is what the listeners wait for; a background picture shows the path it was fetched to.
    if (m_imageType == HttpImageTypeHead || m_imageType == HttpImageTypeClubIcon)
        m_headPath = m_photoPath;
    m_headDirty = true;
    notifyDelegates();
}

void HttpHeadInfo::notifyDelegates() {
    const RefPtr<HttpHeadInfo> keep(this);
    const std::vector<VxHttpFileQueueDelegate*> listening(getDelegates().begin(), getDelegates().end());
    for (VxHttpFileQueueDelegate* listener : listening) {
        // One told before may have let another go.
        if (!hasDelegate(listener))
            continue;
        auto* delegate = dynamic_cast<HttpHeadInfoDelegate*>(listener);
        if (!delegate)
            continue;
        switch (m_imageType) {
            case HttpImageTypeHead:
                if (m_faceId == kPhotoFace && m_headPath != m_photoPath)
                    return;
                if (m_faceId == kDefaultFace || m_faceId == kPhotoFace)
                    delegate->didGetHeadImage(m_isMine, this);
                break;
            case HttpImageTypeClubIcon:
                if (!getUrl().empty() && m_headPath != m_photoPath)
                    return;
                delegate->didGetClubIcon(this);
                break;
            case HttpImageTypeBack:
                delegate->didGetBackImage(this);
                break;
            case HttpImageTypeOtherBack:
                delegate->didGetOtherBackImage(this);
                break;
            default:
                continue;
        }
        removeDelegate(listener);
        setIsCancel(true);
    }
}

}  // namespace zavolo
