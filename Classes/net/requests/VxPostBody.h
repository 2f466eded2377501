#pragma once

#include <memory>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// One part of a POST body: a named string, a file to send, or raw bytes.
class VxPostBody : public Ref {
public:
    enum Type { kRaw = 0, kString = 1, kFile = 2 };

    // Each answers an autoreleased part. GL thread.
    static VxPostBody* createStringBody(const char* name, const char* content);
    static VxPostBody* createFileBody(const char* name, const char* filePath, const char* contentType);
    // Keeps a copy of the bytes.
    static VxPostBody* createRawBody(const unsigned char* data, int length);

    const std::string& getName() const { return m_name; }
    const std::string& getContent() const { return m_content; }
    const std::string& getFilePath() const { return m_filePath; }
    const std::string& getContentType() const { return m_contentType; }
    int getType() const { return m_type; }
    const unsigned char* getRawData() const { return m_rawData.get(); }
    int getRawDataSize() const { return m_rawDataSize; }

private:
    std::string m_name;
    std::string m_contentType;
    std::string m_content;
    std::string m_filePath;
    int m_type = kString;
    std::unique_ptr<unsigned char[]> m_rawData;
    int m_rawDataSize = 0;
};

}  // namespace zavolo
