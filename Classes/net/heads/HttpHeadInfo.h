#pragma once

#include <string>
#include <string_view>

#include "core/Zavolo.h"
#include "net/files/VxHttpFileItem.h"
#include "net/heads/HttpImageType.h"
#include "net/requests/UserInfoRequestDelegate.h"

namespace zavolo {

class UserInfoRequest;

// One picture asked for: a user's head picture, a club's icon or a background picture. It works out which picture to
// show while the real one is missing (a packaged one chosen by gender, or nothing), fetches the real one by queueing
// itself on the download queue, and then tells its listeners that are HttpHeadInfoDelegates, each once, and lets them
// go. The local files lie in folders of the writable folder, under names that keep them there whatever a reply or a
// URL says.
//
// The request listens to its own download and, being counted, is kept alive by that until detechSelf(); whoever is
// done with a request detaches it. Listeners are held as the item holds them: a counted one is retained, any other
// belongs to the request. GL thread.
class HttpHeadInfo : public VxHttpFileItem, public VxHttpFileQueueDelegate, public UserInfoRequestDelegate {
public:
    static constexpr int kDefaultFace = 0;
    static constexpr int kPhotoFace = 500;
    static constexpr const char* kMaleHead = "res/ui/common/user_ico.png";
    static constexpr const char* kFemaleHead = "res/ui/common/user_ico_gril.png";
    static constexpr const char* kClubIcon = "res/ui/common/club_ico@2x.png";
    static constexpr const char* kHeadFolder = "HeadIcon";
    static constexpr const char* kClubFolder = "ClubIcon";
    static constexpr const char* kBackFolder = "BackGroup";

    // Each answers an autoreleased request, but for createMyHead(), whose caller holds it.
    static HttpHeadInfo* create(int gender, int faceId, const char* url, int userId, HttpImageType type);
    static RefPtr<HttpHeadInfo> createMyHead(int faceId, const char* faceCode, int userId, HttpImageType type);
    static HttpHeadInfo* createClubIcon(const char* url, int clubId, HttpImageType type);
    static HttpHeadInfo* createBackInfo(int userId, int pickId, HttpImageType type);
    static HttpHeadInfo* createClubBackInfo(int clubId, int pickId, HttpImageType type);

    // The full path of the file `name` in `folder` of the writable folder, which is made when missing. `name` is
    // made a plain file name first; "" when nothing of it is left.
    static std::string localPath(std::string_view folder, std::string_view name);

    HttpHeadInfo();
    ~HttpHeadInfo() override;

    void setGender(int gender) { m_gender = gender; }
    int getGender() const { return m_gender; }
    void setFaceID(int faceId) { m_faceId = faceId; }
    int getFaceID() const { return m_faceId; }
    // Null is ignored.
    void setFaceCode(const char* faceCode);
    const std::string& getFaceCode() const { return m_faceCode; }
    void setUserID(int userId) { m_userId = userId; }
    int getUserID() const { return m_userId; }
    void setClubID(int clubId) { m_clubId = clubId; }
    int getClubID() const { return m_clubId; }
    // Kept for the requester.
    void setPickID(int pickId) { m_pickId = pickId; }
    int getPickID() const { return m_pickId; }
    void setImageType(HttpImageType type) { m_imageType = type; }
    HttpImageType getImageType() const { return m_imageType; }
    void setIsMine(bool mine) { m_isMine = mine; }
    bool getIsMine() const { return m_isMine; }
    // The picture to show is worked out again at the next getHeaderPath() or getClubIconPath().
    void setHeadDirty() { m_headDirty = true; }

    // The local files; each is stored as the request's and answered. A club icon's path is kept where a user's
    // photo path is, since a request is only ever one of them.
    const std::string& getPhotoImagePath();
    const std::string& getAccountImagePath();
    const std::string& getPhotoClubIconPath();
    // Worked out from the URL's last part while no path is shown yet, and then shown.
    const std::string& getBackPictPath();
    // The packaged pictures: by the signed-in user's gender, by the request's, and a club's.
    const std::string& getSysImagePath();
    const std::string& getGenderPath();
    static const char* getSysClubIconPath() { return kClubIcon; }

    // The picture to show, worked out again only when the request is dirty; a missing photo is queued.
    const std::string& getHeaderPath();
    const std::string& getClubIconPath();

    void aysnGetHeaderPath();
    void aysnGetClubIconPath();
    // Tells the listeners at once when the background file is there, else fetches it.
    void getPlayerBackPict();
    void downloadHeader();
    void downloadBackPictImage();
    // Asks the account service for the picture of the face code's account, and then fetches it.
    void requestImageUrl();
    // Cancelling a request that nobody listens to any more also stops its URL request and takes it off the queue.
    void setIsCancel(bool cancel);
    bool getIsCancel() const { return m_cancelled; }
    // Stops listening to its own download, which gives up the request's hold on itself.
    void detechSelf();

    void oneHttpFileFinished(bool ok, VxHttpFileItem* item, int code) override;
    void didGetAccountImageUrl(bool ok, const char* url) override;

private:
    // Tells each listener that is an HttpHeadInfoDelegate of the picture and lets it go; a photo or club icon that
    // has not arrived yet tells nobody.
    void notifyDelegates();
    // Shows the fallback and fetches the picture afresh.
    void refetch(const std::string& fallback);

    int m_gender = 0;
    int m_faceId = 0;
    int m_userId = 0;
    int m_clubId = 0;
    int m_pickId = 0;
    bool m_isMine = false;
    bool m_headDirty = true;
    std::string m_faceCode;
    std::string m_photoPath;
    std::string m_accountPath;
    std::string m_sysPath;
    std::string m_genderPath;
    std::string m_headPath;
    HttpImageType m_imageType = HttpImageTypeHead;
    RefPtr<UserInfoRequest> m_urlRequest;
    bool m_cancelled = false;
};

}  // namespace zavolo
