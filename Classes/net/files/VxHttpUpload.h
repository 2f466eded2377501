#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "core/util/JsonHelper.h"
#include "net/files/VxHttpUploadDelegate.h"
#include "net/requests/HeldDelegate.h"
#include "net/requests/IVxMethodDelegate.h"

namespace zavolo {

// Posts one local file as a multipart form, with query parameters, and hands the JSON reply and the outcome to its
// delegate (held by HeldDelegate's rule). The reply's bytes gather on the worker thread and are parsed as one
// document on the GL thread. The request holds the upload until its end has been delivered. GL thread.
class VxHttpUpload : public Ref, public IVxMethodDelegate {
public:
    static constexpr int kSuccessStatus = 200;

    void setFilePath(const char* path);
    // The form field that carries the file.
    void setFileName(const char* name);
    void setContentType(const char* type);
    void setURL(const char* url);
    // Stands in the query as it is; a name keeps its first value.
    void addParam(const std::string& name, const std::string& value);
    void setDelegate(VxHttpUploadDelegate* delegate) { m_delegate.reset(delegate); }

    void start();

    void didReceiveResponse(VxHttpMethod* method, VxHttpURLResponse* response) override;
    void didReceiveData(VxHttpMethod* method, unsigned char* data, unsigned int length) override;
    void didFinishLoading(VxHttpMethod* method) override;
    void didFailWithError(VxHttpMethod* method, int error) override;
    // Hands the parsed reply to the delegate.
    virtual void didReceiveData(JsonHelper* reply);

private:
    std::string m_filePath;
    std::string m_fileName;
    std::string m_contentType;
    std::string m_url;
    int m_status = -1;
    HeldDelegate<VxHttpUploadDelegate> m_delegate;
    std::map<std::string, std::string> m_params;
    std::vector<char> m_reply;
};

}  // namespace zavolo
