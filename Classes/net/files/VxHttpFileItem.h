#pragma once

#include <set>
#include <string>

#include "core/Zavolo.h"
#include "net/files/VxHttpFileQueueDelegate.h"

namespace zavolo {

class VxHttpFileDownload;

// One file asked of the download queue: a URL, where the file goes, and the listeners that all hear its one
// outcome, so that several parts of the program can wait on one file without fetching it twice. A listener that is
// a counted object is retained while it listens; any other belongs to the item and is deleted when it leaves.
// GL thread.
class VxHttpFileItem : public Ref {
public:
    static VxHttpFileItem* create(const char* url, const char* path, VxHttpFileQueueDelegate* delegate,
                                  const char* tag);

    ~VxHttpFileItem() override;

    // A null text changes nothing.
    void setUrl(const char* url);
    void setPath(const char* path);
    void setTag(const char* tag);
    void setSavePath(const char* path);
    void setFileSuffix(const char* suffix);
    const std::string& getUrl() const { return m_url; }
    // Relative paths lie under the writable folder; after a download, its full save path.
    const std::string& getPath() const { return m_path; }
    const std::string& getTag() const { return m_tag; }
    const std::string& getSavePath() const { return m_savePath; }
    const std::string& getFileSuffix() const { return m_fileSuffix; }

    const std::set<VxHttpFileQueueDelegate*>& getDelegates() const { return m_delegates; }
    void addDelegate(VxHttpFileQueueDelegate* delegate);
    void removeDelegate(VxHttpFileQueueDelegate* delegate);
    bool hasDelegate(VxHttpFileQueueDelegate* delegate) const { return m_delegates.contains(delegate); }
    void setDelegates(const std::set<VxHttpFileQueueDelegate*>& delegates);
    // Moves every listener of `other` here, ownership and all; `other` is left with none.
    void takeDelegates(VxHttpFileItem& other);
    void removeAllDelegate();
    void clearDelegates() { removeAllDelegate(); }
    // Tells each listener that listens when the telling begins, unless it has left before its turn.
    void tellDelegates(bool ok, int code);

    void setForceDownload(bool force) { m_force = force; }
    bool getForceDownload() const { return m_force; }
    // When its turn comes, a file already at the path counts as downloaded, with no request.
    void setIsUseExistFile(bool use) { m_useExisting = use; }
    bool getIsUseExitFile() const { return m_useExisting; }
    void setIsDownloading(bool downloading) { m_downloading = downloading; }
    bool getIsDownloading() const { return m_downloading; }
    // The outcome of the last attempt.
    void setIsDownlaod(bool downloaded) { m_downloaded = downloaded; }
    bool getIsDownload() const { return m_downloaded; }
    // The download running for the item; not held.
    void setHttpFileDownload(VxHttpFileDownload* download) { m_download = download; }
    VxHttpFileDownload* getHttpFileDownload() const { return m_download; }
    void setObject(Ref* object) { m_object = object; }
    Ref* getObject() const { return m_object; }

    // Queues the item.
    void start();

private:
    std::string m_url;
    std::string m_path;
    std::set<VxHttpFileQueueDelegate*> m_delegates;
    std::string m_tag;
    std::string m_savePath;
    std::string m_fileSuffix;
    VxHttpFileDownload* m_download = nullptr;
    RefPtr<Ref> m_object;
    bool m_force = false;
    bool m_downloaded = false;
    bool m_downloading = false;
    bool m_useExisting = false;
};

}  // namespace zavolo
