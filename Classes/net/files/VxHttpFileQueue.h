#pragma once

#include <list>

#include "core/Zavolo.h"
#include "net/files/VxHttpFileDownloadDelegate.h"
#include "net/files/VxHttpFileItem.h"

namespace zavolo {

// Runs file downloads one after another in the order they were asked for. The first listed item is the one whose
// download runs; each listed item is held. Removing the running item lets its download finish unheard, and the
// queue then goes on with the item at the front; the next download never begins before the last one has ended, so
// that two never write one file. Failures are not retried; the partial file stays, so a later
// request for the same path resumes. One instance, made on first use. GL thread.
class VxHttpFileQueue : public Ref, public VxHttpFileDownloadDelegate {
public:
    static VxHttpFileQueue* getInstance();

    // Appends the item (null is ignored) and starts it when nothing runs.
    void addHttpFileItem(VxHttpFileItem* item);
    // Drops the first listing of the item; a download running for it goes on, and nobody hears it.
    void removeHttpFileItem(VxHttpFileItem* item);
    void clearAllItems() {}
    std::size_t itemCount() const { return m_items.size(); }

    void didDownloadFinish(VxHttpFileDownload* download, int total, const char* savePath) override;
    void didDownloadStatusCodeError(VxHttpFileDownload* download, int status) override;
    void didDownloadFailedWithError(VxHttpFileDownload* download, int code) override;

private:
    void downloadNextFile();
    void oneHttpFileFinished(VxHttpFileDownload* download, bool ok, int code);

    std::list<RefPtr<VxHttpFileItem>> m_items;
    // The download under way, also one whose item was removed; not held, and forgotten when it reports.
    VxHttpFileDownload* m_running = nullptr;
};

}  // namespace zavolo
