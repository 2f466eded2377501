#pragma once

#include <map>
#include <string>

#include "core/Zavolo.h"
#include "core/util/VxURL.h"
#include "engine/io/Curl.h"
#include "net/requests/HeldDelegate.h"
#include "net/requests/IVxMethodDelegate.h"

struct curl_slist;

namespace zavolo {

// One request of the second request stack: a URL, request headers and a delegate, performed by VxHttpClient's
// worker with a blocking libcurl transfer. Its user makes and configures it on the GL thread and hands it over with
// executeMethod(); the client then holds it until the end of the transfer has been delivered to the delegate on the
// GL thread. The method holds its delegate (HeldDelegate's rule). Only http and https are fetched, redirects
// included up to kMaxRedirects, and TLS is verified. The reply's body is held to engine::ReplyLimit's bound: past it
// the transfer ends, and the delegate hears CURLE_FILESIZE_EXCEEDED and no more of the body.
class VxHttpMethod : public Ref {
public:
    // The steps handed to the GL thread.
    enum Step { kWillSend = 0, kDidSend = 1, kFinished = 4, kFailed = 5 };

    static constexpr long kDefaultConnectTime = 10;
    static constexpr long kDefaultReceiveTime = 10;
    static constexpr std::size_t kLongestHost = 119;
    static constexpr long kMaxRedirects = 10;
    // However steadily a reply trickles in, its transfer ends after this many seconds, so that no server holds the
    // one worker, and every method queued behind it, for longer. A download cut short resumes where it stopped.
    static constexpr long kLongestTransfer = 120;

    VxHttpMethod();
    ~VxHttpMethod() override;

    // Adds the pair unless the name is there already (names are case-sensitive); null strings are ignored.
    void addRequestHeader(const char* name, const char* value);
    void addRequestHeader(const std::string& name, const std::string& value);
    // Adds the pair or replaces the value of the name.
    void setRequestHeader(const char* name, const char* value);
    // The value, or null.
    const char* valueRequestHeader(const char* name) const;
    const std::map<std::string, std::string>& getRequestHeaders() const { return m_requestHeaders; }

    // Stores and parses the URL, and adds the "Host" line for it: the host alone on port 80, else host and port.
    void setUrl(const char* url);
    const std::string& getUrl() const { return m_url.getUrl(); }

    void setDelegate(IVxMethodDelegate* delegate);
    IVxMethodDelegate* getDelegate() const { return m_delegate.get(); }

    // Seconds that connecting may take.
    void setConnectTime(long seconds) { m_connectTime = seconds; }
    long getConectTime() const { return m_connectTime; }
    // Seconds in which the reply must bring at least one byte a second, from the request on: a server that stalls
    // fails the transfer with CURLE_OPERATION_TIMEDOUT after them.
    void setReceiveTime(long seconds) { m_receiveTime = seconds; }
    long getRecevieTime() const { return m_receiveTime; }

    // Queues the method on the client and gives up the caller's reference to it.
    void executeMethod();
    // Drops the method while it is still queued, telling nobody; one being performed runs to its end.
    void cancelMethod();

    // Worker thread: performs the transfer and answers the step that ends it, kFinished or kFailed.
    int synExecute();
    // GL thread: tells the delegate of `step`.
    void processInMainThread(int step);

    // libcurl's result code of a failed transfer, else 0.
    int getHttpError() const { return m_httpError; }
    void setHttpError(int error) { m_httpError = error; }
    // Guarded by the client's queue mutex.
    void setIsPerform(bool performing) { m_performing = performing; }
    bool getIsPerform() const { return m_performing; }

protected:
    // Sets the transfer's options; subclasses add theirs after the base's.
    virtual void initRequestHeader(void* curl);
    virtual void initRequestBody(void* curl);

private:
    void performCURL();
    std::size_t readHttpData(char* data, std::size_t length);
    std::size_t readHttpHeader(const char* data, std::size_t length);
    static std::size_t readHttpDataStatic(char* data, std::size_t size, std::size_t count, void* method);
    static std::size_t readHttpHeaderStatic(char* data, std::size_t size, std::size_t count, void* method);

    VxURL m_url;
    std::string m_responseHead;
    std::map<std::string, std::string> m_requestHeaders;
    HeldDelegate<IVxMethodDelegate> m_delegate;
    engine::ReplyLimit m_limit;
    long m_connectTime = kDefaultConnectTime;
    long m_receiveTime = kDefaultReceiveTime;
    bool m_responseAnnounced = false;
    int m_httpError = 0;
    void* m_curl = nullptr;
    curl_slist* m_headerList = nullptr;
    bool m_performing = false;
};

}  // namespace zavolo
