#include "platform/QzSoundRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/base/Services.h"

namespace zavolo {

QzSoundRecord* QzSoundRecord::getInstance() {
    return &Services::get<QzSoundRecord>([] { return new QzSoundRecord; });
}

void QzSoundRecord::startRecord(std::string /*path*/) {}

void QzSoundRecord::startRecord(std::string path, const FinishCallback& callBack) {
    m_finishCallBack = callBack;
    startRecord(std::move(path));
}

void QzSoundRecord::playRecord(std::string /*path*/) {}

void QzSoundRecord::stopRecord() {
    logInfo("voice recorder: stop recording");
}

void QzSoundRecord::stopPlay() {
    logInfo("voice recorder: stop playing");
}

void QzSoundRecord::didSoundRecordFinish(const char* path) {
    // Emptied first, so that the callback may start the next recording with a callback of its own.
    const FinishCallback callback = std::exchange(m_finishCallBack, nullptr);
    if (callback)
        callback(path ? path : "");
}

engine::Bytes QzSoundRecord::readFromStreamFile(const char* path) {
    if (!path)
        return {};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void QzSoundRecord::writeToStreamFile(unsigned char* data, const char* path, long length) {
    if (!path || length < 0 || (!data && length > 0))
        return;
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::remove(target, error);
    std::FILE* file = std::fopen(path, "wb+");
    if (!file) {
        logWarning("QzSoundRecord::writeToStreamFile the clip could not be written");
        return;
    }
    std::fwrite(data, 1, static_cast<std::size_t>(length), file);
    std::fclose(file);
}

}  // namespace zavolo
