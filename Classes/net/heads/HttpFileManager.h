#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"
#include "net/heads/HttpHeadInfo.h"

namespace zavolo {

class HttpHeadInfoDelegate;

// Keeps one picture request per user and per club, one download item per plain image, and the signed-in user's own
// head entries, so that everyone who waits for one picture joins one request and the picture is fetched once. A
// second request for a cached user or club hands its listeners to the cached one and is let go. Every entry is held
// until the manager goes; the caches are never pruned. Listeners passed in are held as the items hold them (a plain
// one belongs to the entry it joins). GL thread.
class HttpFileManager : public Singleton<HttpFileManager> {
public:
    ~HttpFileManager();

    void getPlayerHeaderPath(HttpHeadInfo* info);
    void stopGetPlayerHeaderPath(HttpHeadInfoDelegate* delegate);
    void getClubIconPath(HttpHeadInfo* info);
    void stopGetClubIconPath(HttpHeadInfoDelegate* delegate);
    // The cached request, or null.
    HttpHeadInfo* getPlayerHeader(int userId) const;
    HttpHeadInfo* getClubHeader(int clubId) const;

    // Fetches `url` to the image file `name` in the head folder, unless the file is there already, and tells
    // `delegate`; `object` goes with the item for the listener to read. Every call queues the item again.
    void aysnGetImage(const char* url, const char* name, Ref* object, VxHttpFileQueueDelegate* delegate);
    void stopGetImage(VxHttpFileQueueDelegate* delegate);
    // The full path of the image file `name` in the head folder; "" for a name that leaves no file name.
    std::string getLoacalFileName(const char* name) const;
    std::size_t imageCount() const { return m_images.size(); }
    VxHttpFileItem* getImage(const std::string& localFileName) const;

    // Removes the listener from the own head entries and from every user's request.
    void detachDelegate(HttpHeadInfoDelegate* delegate);

    // The signed-in user's own head: one entry for an uploaded photo, one for the picture of the social-network
    // account, one for a packaged picture; whoever keeps the signed-in user's pictures fills them, which nothing does
    // yet. The manager holds them.
    void setMyHeads(RefPtr<HttpHeadInfo> photo, RefPtr<HttpHeadInfo> account, RefPtr<HttpHeadInfo> system);
    void asynGetAccoutHeaderPath(HttpHeadInfoDelegate* delegate);
    void aysnGetPhotoHeaderPath(HttpHeadInfoDelegate* delegate);
    std::string getMyHeaderPath() const;
    HttpHeadInfo* getMyHeader() const { return m_myHead.get(); }
    // Makes the entry for the face id current: the photo entry for a photo, the account entry for the face of the
    // social-network sign-in, else the system entry, which takes the face id.
    void switchHead(int faceId);
    void cleanMyHeader();
    static int faceIdByLoginType(int loginType);

private:
    // Lets a held request go for good.
    static void letGo(RefPtr<HttpHeadInfo>& info);

    std::map<int, RefPtr<HttpHeadInfo>> m_players;
    std::map<int, RefPtr<HttpHeadInfo>> m_clubs;
    std::map<std::string, RefPtr<VxHttpFileItem>> m_images;
    RefPtr<HttpHeadInfo> m_photoHead;
    RefPtr<HttpHeadInfo> m_accountHead;
    RefPtr<HttpHeadInfo> m_systemHead;
    RefPtr<HttpHeadInfo> m_myHead;
};

}  // namespace zavolo
