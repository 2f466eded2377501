/*
 * Turns what is on disk into a ranged request, and the reply into a finished file. start()
 * compares the partial file with the recorded size and starts over, resumes or finishes at once.
 * The response callback settles the total and opens the partial file, the data callback writes to
 * it, and an end callback closes it and reports the outcome. Failures met while the reply arrives
 * are kept in flags until then.
 */
#include "net/files/VxHttpFileDownload.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/VxRunLoop.h"
#include "engine/io/Curl.h"
#include "engine/io/Files.h"
#include "net/files/VxHttpFileDownloadRunloopParam.h"
#include "net/files/WritableFile.h"
#include "net/requests/VxHttpGet.h"
#include "net/requests/VxHttpURLResponse.h"

namespace zavolo {
namespace {

constexpr int kSizeBytes = 4;
constexpr auto kLargestFile = static_cast<long long>(engine::ReplyLimit::kLargestReply);

// The size that a header gives, from the digits at the start of `text`; -1 when there are none.
long long sizeIn(std::string_view text) {
    // from_chars leaves `size` alone when it fails, so "*" and a number too big for long long both
    // give -1.
    long long size = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc{} ? size : -1;
}

// The total size that a size file gives; 0 when it is missing or short.
int readSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, kSizeBytes> bytes{};
    if (!file.read(reinterpret_cast<char*>(bytes.data()), kSizeBytes))
        return 0;
    // Little-endian: E8 03 00 00 gives 232 + 3 * 256 = 1000. The last byte is widened first
    // because shifting it by 24 as an int could reach the sign bit.
    const std::uint32_t size = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
    return static_cast<int>(size);
}

void writeSize(const std::string& path, int size) {
    const auto value = static_cast<std::uint32_t>(size);
    const std::array<char, kSizeBytes> bytes = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                                                static_cast<char>((value >> 16) & 0xFF),
                                                static_cast<char>((value >> 24) & 0xFF)};
    // Not through the engine's files, which would make a missing folder.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), bytes.size());
}

int fileLength(const std::string& path) {
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int>(length);
}

void removeFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

// "png" from "image/png; charset=binary": the subtype, kept only as a plain name.
std::string subtypeOf(const char* contentType) {
    if (!contentType)
        return "";
    const std::string_view type(contentType);
    const std::size_t slash = type.find('/');
    if (slash == std::string_view::npos)
        return "";
    std::string_view subtype = type.substr(slash + 1);
    subtype = subtype.substr(0, subtype.find_first_of("; \t"));
    // A subtype that fileName() would change is dropped whole, not used in its changed form.
    const std::string safe = writable::fileName(subtype);
    return safe == subtype ? safe : "";
}

}  // namespace

RefPtr<VxHttpFileDownload> VxHttpFileDownload::create() {
    return makeRef<VxHttpFileDownload>();
}

VxHttpFileDownload::VxHttpFileDownload() {
    logInfo("VxHttpFileDownload {}", fmt::ptr(this));
}

VxHttpFileDownload::~VxHttpFileDownload() {
    closePartialFile();
    logInfo("~VxHttpFileDownload {}", fmt::ptr(this));
}

void VxHttpFileDownload::start(const char* url, const char* savePath) {
    m_savePath = writable::placeInside(savePath ? savePath : "");
    if (m_savePath.empty()) {
        logError("VxHttpFileDownload::start refused the save path \"{}\"", savePath ? savePath : "");
        fail(kWriteError);
        return;
    }
    m_partialPath = m_savePath + ".tmp";
    m_sizePath = m_savePath + ".size";
    if (m_force) {
        removeFile(m_savePath);
        removeDownloadFile();
    }
    if (!std::filesystem::exists(m_sizePath)) {
        removeFile(m_partialPath);
    } else {
        // A 0 here is an unreadable size file or a total that the reply never gave; either way the
        // transfer starts from nothing.
        m_total = readSize(m_sizePath);
        if (m_total == 0)
            removeDownloadFile();
    }
    m_downloaded = fileLength(m_partialPath);
    // With a recorded total of 1000, a partial file of 1200 bytes starts over, one of 1000 is
    // finished without a request, and one of 400 resumes with "bytes=400-".
    if (m_total < m_downloaded) {
        m_downloaded = 0;
        m_total = 0;
        removeDownloadFile();
    } else if (m_downloaded == m_total && m_total != 0) {
        fileDownloadFinish();
        return;
    }

    auto request = makeRef<VxHttpGet>();
    request->setUrl(url ? url : "");
    request->setRequestHeader("Range", fmt::format("bytes={}-", m_downloaded).c_str());
    request->setDelegate(this);
    request.leak()->executeMethod();
}

void VxHttpFileDownload::removeDownloadFile() {
    removeFile(m_partialPath);
    removeFile(m_sizePath);
}

void VxHttpFileDownload::fileDownloadFinish() {
    // If the rename fails, nothing is removed here; with a known total the next unforced start()
    // finds the bytes complete and only tries the rename again.
    if (!engine::files().rename(m_partialPath, m_savePath)) {
        logError("VxHttpFileDownload could not put the file in place: {}", m_savePath);
        fail(kWriteError);
        return;
    }
    removeFile(m_sizePath);
    // The delegate may let the download go while it is being told.
    const RefPtr<VxHttpFileDownload> keep(this);
    if (VxHttpFileDownloadDelegate* delegate = m_delegate.get())
        delegate->didDownloadFinish(this, m_total, m_savePath.c_str());
}

void VxHttpFileDownload::fail(int code) {
    const RefPtr<VxHttpFileDownload> keep(this);
    if (VxHttpFileDownloadDelegate* delegate = m_delegate.get())
        delegate->didDownloadFailedWithError(this, code);
}

void VxHttpFileDownload::didDownloadEvent(int event, int value) {
    if (event != VxHttpFileDownloadEventProgress || m_total <= 0)
        return;
    if (VxHttpFileDownloadDelegate* delegate = m_delegate.get()) {
        // Computed in double, because value * 100 as an int would overflow past about 21 million
        // bytes. 250 of 1000 gives 25.
        const auto percent = static_cast<int>(static_cast<double>(value) / m_total * 100);
        delegate->didDownloading(this, percent, value, m_total);
    }
}

void VxHttpFileDownload::openPartialFile(const char* mode) {
    m_partialFile = std::fopen(m_partialPath.c_str(), mode);
    if (!m_partialFile) {
        logError("VxHttpFileDownload could not open the partial file of {}", m_savePath);
        m_writeFailed = true;
    }
}

void VxHttpFileDownload::closePartialFile() {
    // fclose() writes out what is still buffered, so a full disk may show only here. With no open
    // file nothing is closed, so this can be called again after an early close.
    if (m_partialFile && std::fclose(m_partialFile) != 0)
        m_writeFailed = true;
    m_partialFile = nullptr;
}

void VxHttpFileDownload::didReceiveResponse(VxHttpMethod* /*method*/, VxHttpURLResponse* response) {
    m_status = response->getStatusCode();
    // The body of an error reply must not reach the partial file, and an earlier attempt's files
    // stay as they are.
    if (!isWholeOrPart(m_status))
        return;
    long long total = -1;
    // In a partial reply Content-Length counts only the part: for "bytes 400-999/1000" it is 600,
    // while the total after the slash is 1000.
    if (const char* range = response->valueForHeader("content-range")) {
        const std::string_view text(range);
        if (const std::size_t slash = text.find('/'); slash != std::string_view::npos)
            total = sizeIn(text.substr(slash + 1));
    } else if (const char* length = response->valueForHeader("content-length")) {
        total = sizeIn(length);
    }
    if (total > kLargestFile) {
        // A whole file past the bound is refused before any of it is written, even when this part is small.
        m_tooLarge = true;
        return;
    }
    // An unknown total keeps the value that start() read from the size file, or 0.
    if (total >= 0)
        m_total = static_cast<int>(total);
    if (response->valueForHeader("content-type"))
        m_fileSuffix = subtypeOf(response->valueForHeader("content-type"));
    // Written before any of the body, because start() throws away a partial file that has no size
    // file.
    writeSize(m_sizePath, m_total);

    if (m_status == 200 || m_total < m_downloaded) {
        // The whole file comes, from its first byte.
        m_downloaded = 0;
        openPartialFile("wb");
    } else if (m_total != m_downloaded) {
        // A 206 reply continues the file: with 400 of 1000 bytes on disk, the other 600 go after
        // them.
        openPartialFile("ab");
    }
}

void VxHttpFileDownload::didReceiveData(VxHttpMethod* /*method*/, unsigned char* data, unsigned int length) {
    if (!isWholeOrPart(m_status) || !m_partialFile)
        return;
    // Checked against the bytes received, since a reply may give no size or a wrong one.
    // Subtracting in long long avoids a sum that could wrap.
    if (length > kLargestFile - m_downloaded) {
        m_tooLarge = true;
        closePartialFile();
        return;
    }
    // An element size of 1 makes the result a byte count, so m_downloaded matches what was written
    // even after a short write.
    const std::size_t written = std::fwrite(data, 1, length, m_partialFile);
    m_downloaded += static_cast<int>(written);
    if (written != length) {
        // The rest would leave a hole; what was written stays for a later attempt.
        logError("VxHttpFileDownload could not write all of {}", m_savePath);
        m_writeFailed = true;
        closePartialFile();
        return;
    }
    if (m_total <= 0)
        return;
    const auto percent = static_cast<int>(static_cast<double>(m_downloaded) / m_total * 100);
    // Small chunks can fall within one percent: at 251 and then 255 bytes of 1000, both are 25 and
    // only the first posts a task.
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        const auto task = makeRef<VxHttpFileDownloadRunloopParam>(this, VxHttpFileDownloadEventProgress, m_downloaded);
        VxRunLoop::getInstance()->addObserver(task);
    }
}

void VxHttpFileDownload::didFinishLoading(VxHttpMethod* /*method*/) {
    // Closed before the flags are read, because the closing flush can itself set m_writeFailed.
    closePartialFile();
    if (m_tooLarge) {
        failTooLarge();
        return;
    }
    if (!isWholeOrPart(m_status)) {
        fail(m_status);
        return;
    }
    if (m_writeFailed) {
        fail(kWriteError);
        return;
    }
    // No size was given, so what arrived is the total that the delegate hears.
    if (m_total == 0)
        m_total = m_downloaded;
    fileDownloadFinish();
}

void VxHttpFileDownload::didFailWithError(VxHttpMethod* /*method*/, int error) {
    closePartialFile();
    // The client's own size limit ends like the bound checked here. Other errors leave the partial
    // and size files for a later start() to resume.
    if (m_tooLarge || error == CURLE_FILESIZE_EXCEEDED)
        failTooLarge();
    else
        fail(error);
}

void VxHttpFileDownload::failTooLarge() {
    logError("VxHttpFileDownload refused a file past {} bytes: {}", kLargestFile, m_savePath);
    // Resuming would only ask for more of it, so nothing of it stays.
    removeDownloadFile();
    fail(CURLE_FILESIZE_EXCEEDED);
}

}  // namespace zavolo
