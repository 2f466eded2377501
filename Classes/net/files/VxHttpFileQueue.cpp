/*
 * Feeds one download at a time from the list and passes its result to the front item's listeners.
 * addHttpFileItem() on an empty list and each report from a download lead to downloadNextFile(),
 * which does nothing while m_running is set. Items leave the list before their listeners are told,
 * so a listener may queue more files from inside the call.
 */
#include "net/files/VxHttpFileQueue.h"

#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "net/files/VxHttpFileDownload.h"

namespace zavolo {
namespace {

struct QueueInstance {
    RefPtr<VxHttpFileQueue> queue = makeRef<VxHttpFileQueue>();
};

}  // namespace

VxHttpFileQueue* VxHttpFileQueue::getInstance() {
    return Services::get<QueueInstance>().queue;
}

void VxHttpFileQueue::addHttpFileItem(VxHttpFileItem* item) {
    if (!item)
        return;
    logInfo("addHttpFileItem {}", item->getPath());
    m_items.emplace_back(item);
    // A longer list is already being worked through; its next item starts when the current
    // download reports.
    if (m_items.size() == 1)
        downloadNextFile();
}

void VxHttpFileQueue::removeHttpFileItem(VxHttpFileItem* item) {
    const auto found = std::ranges::find(m_items, item, &RefPtr<VxHttpFileItem>::get);
    if (found == m_items.end())
        return;
    const RefPtr<VxHttpFileItem> removed = *found;
    if (found == m_items.begin() && removed->getIsDownloading()) {
        // Its download runs on unheard; the queue goes on when it reports.
        removed->setHttpFileDownload(nullptr);
        removed->setIsDownloading(false);
    }
    m_items.erase(found);
}

void VxHttpFileQueue::downloadNextFile() {
    while (!m_items.empty() && !m_running) {
        const RefPtr<VxHttpFileItem> item = m_items.front();
        if (item->getIsDownloading())
            return;
        if (item->getIsUseExitFile() && engine::files().exists(item->getPath())) {
            m_items.pop_front();
            item->setIsDownlaod(true);
            item->setIsDownloading(false);
            // A listener may queue an item here and so start a download from a nested call; the
            // loop then ends because m_running is set.
            item->tellDelegates(true, 0);
            continue;
        }
        item->setIsDownloading(true);
        const RefPtr<VxHttpFileDownload> download = VxHttpFileDownload::create();
        item->setHttpFileDownload(download);
        // Set before start(), which can report before it returns, for a refused path or a file
        // already complete, and so run oneHttpFileFinished() for this download.
        m_running = download;
        download->setForceDownload(item->getForceDownload());
        download->setDelegate(this);
        download->start(item->getUrl().c_str(), item->getPath().c_str());
        return;
    }
}

void VxHttpFileQueue::didDownloadFinish(VxHttpFileDownload* download, int /*total*/, const char* /*savePath*/) {
    oneHttpFileFinished(download, true, 0);
}

void VxHttpFileQueue::didDownloadStatusCodeError(VxHttpFileDownload* download, int status) {
    oneHttpFileFinished(download, false, status);
}

void VxHttpFileQueue::didDownloadFailedWithError(VxHttpFileDownload* download, int code) {
    oneHttpFileFinished(download, false, code);
}

void VxHttpFileQueue::oneHttpFileFinished(VxHttpFileDownload* download, bool ok, int code) {
    if (download == m_running)
        m_running = nullptr;
    // No match means that the item was removed while its download ran; the result is then dropped
    // and the queue moves on.
    if (!m_items.empty() && m_items.front()->getHttpFileDownload() == download) {
        const RefPtr<VxHttpFileItem> item = m_items.front();
        m_items.pop_front();
        // The path is empty when the download refused it, and the item then keeps its own.
        if (!download->getSavePath().empty())
            item->setPath(download->getSavePath().c_str());
        item->setFileSuffix(download->getFileSuffix().c_str());
        item->setIsDownlaod(ok);
        item->setIsDownloading(false);
        item->setHttpFileDownload(nullptr);
        item->tellDelegates(ok, code);
    }
    downloadNextFile();
}

}  // namespace zavolo
