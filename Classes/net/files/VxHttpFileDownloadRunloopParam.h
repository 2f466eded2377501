#pragma once

#include "core/VxRunLoopObserver.h"
#include "net/files/VxHttpFileDownload.h"

namespace zavolo {

// Carries one progress report of a download from the worker to the GL thread, holding the download meanwhile.
class VxHttpFileDownloadRunloopParam : public Ref, public VxRunLoopObserver {
public:
    VxHttpFileDownloadRunloopParam(VxHttpFileDownload* download, int event, int value);
    ~VxHttpFileDownloadRunloopParam() override;

    void operate() override;

private:
    RefPtr<VxHttpFileDownload> m_download;
    int m_event;
    int m_value;
};

}  // namespace zavolo
