#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "net/requests/IVxMethodDelegate.h"

namespace zavolo {

// A request whose reply is text: it gathers parameters, goes out as a GET with them in the query or as a URL-encoded
// POST, collects the body, and hands the text or a failure code to its subclass on the GL thread. Parameter values
// are form-encoded whole as they are added. startRequest() gives the creator's reference up, so that the request
// lives on as its method's delegate until the reply; a caller that wants to cancel later retains it first. The body
// collects on the worker thread, which the GL thread reads only after the end of the transfer has crossed over.
class VxStringRequest : public Ref, public IVxMethodDelegate {
public:
    static constexpr int kNoBody = -1;

    VxStringRequest();
    ~VxStringRequest() override;

    // A null name or value is ignored, and a name keeps the first value given.
    void addParam(const char* name, int value);
    void addParam(const char* name, long long value);
    void addParam(const char* name, float value);
    void addParam(const char* name, const char* value);
    // Stored on the request; an existing name keeps its value.
    void addRequestHeader(const char* name, const char* value);
    const std::map<std::string, std::string>& getRequestHeaders() const { return m_headers; }
    void setBaseUrl(const char* url);
    const std::string& getBaseUrl() const { return m_baseUrl; }
    void setIsUsePost(bool usePost) { m_usePost = usePost; }

    virtual void startRequest();
    // Drops the request's method while it is still queued, and then nothing is reported; one already under way
    // reports as usual. Before startRequest() it gives up the creator's reference; after the reply it does nothing.
    void cancelRequest();

    // The parameters as name=value pairs joined by "&", in name order, appended to `out`.
    void toParamsUrl(std::string& out) const;
    // The base URL with the parameters in its query.
    void toGetUrl(std::string& out) const;

    int getStatusCode() const { return m_statusCode; }

    void didReceiveResponse(VxHttpMethod* method, VxHttpURLResponse* response) override;
    void didReceiveData(VxHttpMethod* method, unsigned char* data, unsigned int length) override;
    void didFinishLoading(VxHttpMethod* method) override;
    void didFailWithError(VxHttpMethod* method, int error) override;
    void didDetachFromMethod(VxHttpMethod* method) override;

protected:
    // GL thread: the body of a reply, whatever its status.
    virtual void didRequestSuccess(char* text) = 0;
    // GL thread: libcurl's code for a failed transfer, kNoBody for a reply without body, or what a subclass found.
    virtual void didRequestFailed(int code) = 0;

private:
    void storeParam(const char* name, std::string value);

    bool m_usePost = false;
    int m_statusCode = 0;
    std::vector<char> m_reply;
    int m_received = 0;
    std::string m_baseUrl;
    // Not held: the method holds the request. It says when it lets go.
    VxHttpMethod* m_method = nullptr;
    bool m_started = false;
    std::map<std::string, std::string> m_params;
    std::map<std::string, std::string> m_headers;
};

}  // namespace zavolo
