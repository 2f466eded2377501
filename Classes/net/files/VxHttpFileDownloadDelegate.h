#pragma once

namespace zavolo {

class VxHttpFileDownload;

// What a download reports, on the GL thread. Each does nothing unless overridden.
class VxHttpFileDownloadDelegate {
public:
    VxHttpFileDownloadDelegate() = default;
    VxHttpFileDownloadDelegate(const VxHttpFileDownloadDelegate&) = delete;
    VxHttpFileDownloadDelegate& operator=(const VxHttpFileDownloadDelegate&) = delete;
    virtual ~VxHttpFileDownloadDelegate() = default;

    // At most once per whole percent, while the total size is known.
    virtual void didDownloading(VxHttpFileDownload* /*download*/, int /*percent*/, int /*downloaded*/, int /*total*/) {}
    virtual void didDownloadFinish(VxHttpFileDownload* /*download*/, int /*total*/, const char* /*savePath*/) {}
    // Never called by the download itself: a bad status comes through didDownloadFailedWithError().
    virtual void didDownloadStatusCodeError(VxHttpFileDownload* /*download*/, int /*status*/) {}
    // `code`: the HTTP status other than 200 and 206, or libcurl's result code.
    virtual void didDownloadFailedWithError(VxHttpFileDownload* /*download*/, int /*code*/) {}
};

}  // namespace zavolo
