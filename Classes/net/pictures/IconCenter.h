#pragma once

#include <concepts>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "net/pictures/IconObserver.h"
#include "net/pictures/PictureFolder.h"

namespace engine {
struct HttpResponse;
}

namespace zavolo {

// The head pictures of users and clubs for the avatars. Pictures are kept as files in "ImageIcon" under the writable
// path with a dated index; pictures saved more than five days ago go at start, five at most. A picture not in the
// cache is looked up at the account service once a run for each (id, type), then downloaded, three at a time, and
// handed to every avatar that waits for it. Each avatar (the target) has at most one observer, the one of its newest
// request, until it cancels; observers do not retain their targets. One instance, made on first use. GL thread only.
class IconCenter : public Singleton<IconCenter>, public Ref {
public:
    static constexpr int kMostDownloads = 3;
    static constexpr int kKeptDays = 5;
    static constexpr int kMostExpiredAtStart = 5;

    struct IconDownloadData {
        std::string key;
        int id = 0;
        IconType type = IconTypeUser;
        std::string url;  // Empty until the look-up has answered.
    };

    template <class T>
    using Done = void (T::*)(bool ok, const std::string& path);
    template <class T>
    using Start = void (T::*)();

    IconCenter();
    ~IconCenter() override;

    // Brings the picture of (id, type) to the target, replacing the target's earlier request. A cached picture comes
    // before this returns.
    void sendGetImage(int id, IconType type, Owner* target, IconObserver::Done done, IconObserver::Start start);
    template <std::derived_from<Owner> T>
    void sendGetImage(int id, IconType type, T* target, Done<T> done, Start<T> start) {
        sendGetImage(
            id, type, static_cast<Owner*>(target),
            [target, done](bool ok, const std::string& path) { (target->*done)(ok, path); },
            [target, start] { (target->*start)(); });
    }
    // Forgets the target's request.
    void cancleCallback(Owner* target);
    // Takes a picture file of the device into the cache and hands it to every avatar that shows (id, type).
    void saveMyImage(int id, IconType type, const std::string& localFile);

    static std::string getDefaultIcon(IconType type);
    std::string getLocalIconPath(int id, IconType type) const;

    std::size_t observerCount() const { return m_observers.size(); }

private:
    void addObserver(int id, IconType type, Owner* target, IconObserver::Done done, IconObserver::Start start);
    bool removeObserverByTarget(Owner* target);
    // Whether the look-up of `key` has been started already in this run; starts counting it when not.
    bool checkIsSended(const std::string& key);
    void sendGetUserIconUrl(int id, const std::string& key);
    void sendGetClubIconUrl(int id, const std::string& key);
    void onHttpUserIconCallback(const IconDownloadData& record, const engine::HttpResponse& response);
    void onHttpClubIconCallback(const IconDownloadData& record, const engine::HttpResponse& response);
    void sendGetHttpImage(const std::string& key, int id, IconType type, const std::string& url);
    void sendImmedByArray();
    void onHttpImageCallback(const IconDownloadData& record, const engine::HttpResponse& response);
    // The path of the written picture, or "".
    std::string saveImage(int id, IconType type, const std::string& bytes);
    void cleanLocalIcon(int days, int maxCount);
    void cleanLocalIcon(int id, IconType type);
    // Calls `deliver` on each observer of `key` that is still registered when its turn comes.
    template <class Deliver>
    void notify(const std::string& key, Deliver deliver);

    PictureFolder m_folder;
    std::set<std::string> m_sentKeys;
    std::deque<IconDownloadData> m_downloads;
    int m_inFlight = 0;
    std::vector<RefPtr<IconObserver>> m_observers;
};

}  // namespace zavolo
