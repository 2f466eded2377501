#pragma once

#include <cstdio>
#include <string>

#include "core/Zavolo.h"
#include "net/files/VxHttpFileDownloadDelegate.h"
#include "net/requests/HeldDelegate.h"
#include "net/requests/IVxMethodDelegate.h"

namespace zavolo {

// What a progress task carries from the worker to the GL thread; progress is the only event posted.
enum VxHttpFileDownloadEvent : int {
    VxHttpFileDownloadEventProgress = 0,
};

// Fetches one URL into a file inside the writable folder and resumes an interrupted transfer from the bytes already
// on disk. Beside the finished file "<path>" it keeps "<path>.tmp", the bytes received so far, and "<path>.size",
// the total size as a 4-byte little-endian integer; both stay after a failure, so that a later download to the same
// path asks only for the rest. The body is written on the request client's worker thread; progress and the outcome
// reach the delegate (held by HeldDelegate's rule) on the GL thread. The request holds the download until its end
// has been delivered. One transfer per download. A file past engine::ReplyLimit's bound, whether the reply says so or
// its bytes pass it, fails with CURLE_FILESIZE_EXCEEDED and leaves neither partial file nor size file. GL thread.
class VxHttpFileDownload : public Ref, public IVxMethodDelegate {
public:
    // What the delegate hears when the file could not be written or kept, or its path was refused.
    static constexpr int kWriteError = 23;

    static RefPtr<VxHttpFileDownload> create();

    VxHttpFileDownload();
    ~VxHttpFileDownload() override;

    void setDelegate(VxHttpFileDownloadDelegate* delegate) { m_delegate.reset(delegate); }
    VxHttpFileDownloadDelegate* getDelegate() const { return m_delegate.get(); }
    // Throws away every byte of an earlier attempt before starting.
    void setForceDownload(bool force) { m_force = force; }

    // Begins or resumes the download of `url` to `savePath`, relative to the writable folder or inside it. The
    // save path's folder must exist. A refused path fails at once.
    void start(const char* url, const char* savePath);
    const std::string& getSavePath() const { return m_savePath; }
    // The subtype of the reply's content type, as a plain name ("png"); "" until a reply says it.
    const std::string& getFileSuffix() const { return m_fileSuffix; }
    void removeDownloadFile();
    // Completes a download whose partial file holds every byte already.
    void fileDownloadFinish();
    // GL thread: the end of a progress report.
    void didDownloadEvent(int event, int value);

    void didReceiveResponse(VxHttpMethod* method, VxHttpURLResponse* response) override;
    void didReceiveData(VxHttpMethod* method, unsigned char* data, unsigned int length) override;
    void didFinishLoading(VxHttpMethod* method) override;
    void didFailWithError(VxHttpMethod* method, int error) override;

private:
    static bool isWholeOrPart(int status) { return status == 200 || status == 206; }
    void openPartialFile(const char* mode);
    void closePartialFile();
    void fail(int code);
    void failTooLarge();

    std::string m_savePath;
    std::string m_partialPath;
    std::string m_sizePath;
    std::string m_fileSuffix;
    std::FILE* m_partialFile = nullptr;
    int m_total = 0;
    int m_downloaded = 0;
    int m_lastPercent = 0;
    bool m_force = false;
    int m_status = 0;
    // Set on the worker when a byte could not be written; read on the GL thread after the end.
    bool m_writeFailed = false;
    // Set on the worker when the file passed the bound; read on the GL thread after the end.
    bool m_tooLarge = false;
    HeldDelegate<VxHttpFileDownloadDelegate> m_delegate;
};

}  // namespace zavolo
