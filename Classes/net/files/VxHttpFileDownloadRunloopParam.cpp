/*
 * Logs the task's life and, when the run loop runs it, passes the stored event and value to the
 * download.
 */
#include "net/files/VxHttpFileDownloadRunloopParam.h"

#include <fmt/format.h>

namespace zavolo {

VxHttpFileDownloadRunloopParam::VxHttpFileDownloadRunloopParam(VxHttpFileDownload* download, int event, int value)
    : m_download(download), m_event(event), m_value(value) {
    logInfo("VxHttpFileDownloadRunloopParam {}", fmt::ptr(this));
}

VxHttpFileDownloadRunloopParam::~VxHttpFileDownloadRunloopParam() {
    logInfo("~VxHttpFileDownloadRunloopParam {}", fmt::ptr(this));
}

void VxHttpFileDownloadRunloopParam::operate() {
    // The local reference keeps the download alive through the call and is dropped right after it.
    if (RefPtr<VxHttpFileDownload> download = std::move(m_download))
        download->didDownloadEvent(m_event, m_value);
}

}  // namespace zavolo
