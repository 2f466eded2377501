#pragma once

#include <string>

#include "net/requests/VxJsonRequest.h"

namespace zavolo {

// A request to the web services: it reads the reply's envelope and hands its "data" on, or fails with its
// "errcode". It goes to the account service unless told otherwise, and is used for one operation, named by its tag.
class DefaultRequest : public VxJsonRequest {
public:
    DefaultRequest();

    // Kept for the caller; nothing shows them yet.
    void setShowLoading(bool show, bool placement);
    void setShowDialog(bool show) { m_showDialog = show; }
    void setShowScreenForbid(bool forbid) { m_showScreenForbid = forbid; }
    void setCode(int code) { m_code = code; }

    // A null tag is ignored.
    void setTag(const char* tag);
    const std::string& getTag() const { return m_tag; }
    bool isCurTag(const char* tag) const;

protected:
    void didRequestFailed(int code) override;
    void didRequestJsonSuccess(JsonHelper* json) override;
    // The reply's "data", when it has one that is not null.
    virtual void parseJson(const JsonHelper::Value& data) = 0;

    bool m_showLoading = true;
    bool m_loadingPlacement = false;

private:
    std::string m_tag;
    bool m_showDialog = false;
    bool m_showScreenForbid = true;
    int m_code = 0;
};

}  // namespace zavolo
