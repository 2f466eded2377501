#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "net/pictures/ImageType.h"
#include "net/pictures/ImageWallDeleteObserver.h"
#include "net/pictures/ImageWallDownloadObserver.h"
#include "net/pictures/ImageWallUrlObserver.h"

namespace engine {
struct HttpResponse;
}

namespace zavolo {

// The wall (background) pictures of members and clubs. It asks the account service for a wall's list, downloads the
// pictures it does not have, three at a time, into "ImageWall" under the writable path with a dated index, and hands
// each picture to the screen that asked; it deletes a picture at the service, and takes a freshly uploaded picture
// straight into the cache. A screen asks for one wall once until it calls clean(this), which it must do before it
// goes: observers do not retain their targets. One instance, made on first use. GL thread only.
class ImageWall : public Ref {
public:
    static constexpr int kMostDownloads = 3;
    static constexpr int kKeptDays = 5;
    static constexpr int kMostExpiredAtStart = 5;

    struct HttpGetUrlData {
        std::string key;
        ImageType type = ImageTypeMember;
    };
    struct HttpGetImageData {
        std::string key;
        int id = 0;
        ImageType type = ImageTypeMember;
    };
    struct HttpDeleteImageData {
        std::string key;
        int id = 0;
        ImageType type = ImageTypeMember;
    };

    template <class T>
    using PictureMember = void (T::*)(int pictureId, const std::string& path);
    template <class T>
    using DeleteMember = void (T::*)(bool ok);

    static ImageWall* getInstance();

    // Fetches the wall of member or club `id`; the selector hears (picture id, file path) once for each picture.
    static void addImage(int id, ImageType type, Owner* target, ImageWallUrlObserver::Selector selector);
    // Asks the service to delete one picture; the selector hears whether it answered "errcode" 0.
    static void deleteImage(int pictureId, const std::string& signinKey, ImageType type, Owner* target,
                            ImageWallDeleteObserver::Selector selector);
    static void clean(Owner* target);
    // Copies a picture file into the cache; its path there, or "" when there is no such file or it cannot be written.
    static std::string saveMyImage(int pictureId, ImageType type, const std::string& localFile);

    template <std::derived_from<Owner> T>
    static void addImage(int id, ImageType type, T* target, PictureMember<T> selector) {
        addImage(id, type, static_cast<Owner*>(target),
                 [target, selector](int pictureId, const std::string& path) { (target->*selector)(pictureId, path); });
    }
    template <std::derived_from<Owner> T>
    static void deleteImage(int pictureId, const std::string& signinKey, ImageType type, T* target,
                            DeleteMember<T> selector) {
        deleteImage(pictureId, signinKey, type, static_cast<Owner*>(target),
                    [target, selector](bool ok) { (target->*selector)(ok); });
    }

    ImageWall();
    ~ImageWall() override;

    std::string getRequestUrl(int id, ImageType type) const;
    std::string getDeleteImageUrl(int pictureId, const std::string& signinKey, ImageType type) const;
    // The standard hash of the URL followed by the target's address, both in full decimal.
    static std::string keyWithHash(const std::string& url, const void* target);

    // The path of the written picture, or "" when nothing was written (and nothing indexed).
    static std::string saveImage(int id, ImageType type, const std::string& bytes);
    static std::string getLocalImage(int id, ImageType type);

    int inFlight() const { return m_inFlight; }
    std::size_t queuedDownloads() const { return m_downloads.size(); }

private:
    void sendGetUrl(int id, ImageType type, Owner* target, ImageWallUrlObserver::Selector selector);
    void onHttpGetUrlCallbacks(const HttpGetUrlData& record, const engine::HttpResponse& response);
    void sendDownloadImage(const std::string& key, int id, ImageType type, const std::string& url);
    void sendDownloadImageByArray();
    void onHttpDownloadImageCallbacks(const HttpGetImageData& record, const engine::HttpResponse& response);
    void sendDeleteImage(int pictureId, const std::string& signinKey, ImageType type, Owner* target,
                         ImageWallDeleteObserver::Selector selector);
    void onHttpDeleteImageCallbacks(const HttpDeleteImageData& record, const engine::HttpResponse& response);
    bool isContains(const std::string& key) const;
    void noticeImage(const std::string& key, int id, const std::string& path);
    void removeObserverByTarget(Owner* target);
    void removeDownloadImageByKey(const std::string& key);
    void forgetGoneTargets();
    void cleanLocalImage(int days, int maxCount);
    void cleanLocalImageByID(int id, ImageType type);

    int m_inFlight = 0;
    std::vector<RefPtr<ImageWallUrlObserver>> m_urlObservers;
    std::vector<RefPtr<ImageWallDownloadObserver>> m_downloads;
    std::vector<RefPtr<ImageWallDeleteObserver>> m_deleteObservers;
};

}  // namespace zavolo
