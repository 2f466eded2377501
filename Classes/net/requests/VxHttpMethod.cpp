#include "net/requests/VxHttpMethod.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include "net/requests/VxHttpClient.h"
#include "net/requests/VxHttpURLResponse.h"

namespace zavolo {
namespace {

constexpr const char* kWebProtocols = "http,https";

}  // namespace

VxHttpMethod::VxHttpMethod() {
    addRequestHeader("Cache-Control", "no-cache");
    addRequestHeader("Connection", "Keep-Alive");
    logInfo("VxHttpMethod {}", fmt::ptr(this));
}

VxHttpMethod::~VxHttpMethod() {
    if (IVxMethodDelegate* delegate = m_delegate.get())
        delegate->didDetachFromMethod(this);
    m_delegate.reset();
    logInfo("~VxHttpMethod {}", fmt::ptr(this));
}

void VxHttpMethod::addRequestHeader(const char* name, const char* value) {
    if (name && value)
        m_requestHeaders.try_emplace(name, value);
}

void VxHttpMethod::addRequestHeader(const std::string& name, const std::string& value) {
    m_requestHeaders.try_emplace(name, value);
}

void VxHttpMethod::setRequestHeader(const char* name, const char* value) {
    if (name && value)
        m_requestHeaders[name] = value;
}

const char* VxHttpMethod::valueRequestHeader(const char* name) const {
    if (!name)
        return nullptr;
    const auto found = m_requestHeaders.find(name);
    return found == m_requestHeaders.end() ? nullptr : found->second.c_str();
}

void VxHttpMethod::setUrl(const char* url) {
    m_url.setUrl(url);
    const std::string& host = m_url.getHost();
    if (host.empty() || host.size() > kLongestHost)
        return;
    if (m_url.getPort() == VxURL::kDefaultPort)
        addRequestHeader("Host", host);
    else
        addRequestHeader("Host", fmt::format("{}:{}", host, m_url.getPort()));
}

void VxHttpMethod::setDelegate(IVxMethodDelegate* delegate) {
    if (delegate == m_delegate.get())
        return;
    if (IVxMethodDelegate* old = m_delegate.get())
        old->didDetachFromMethod(this);
    m_delegate.reset(delegate);
}

void VxHttpMethod::executeMethod() {
    VxHttpClient::getInstance()->executeMethod(this);
    release();
}

void VxHttpMethod::cancelMethod() {
    VxHttpClient::getInstance()->cancelMethod(this);
}

int VxHttpMethod::synExecute() {
    m_curl = curl_easy_init();
    if (!m_curl) {
        setHttpError(CURLE_FAILED_INIT);
        return kFailed;
    }
    m_limit = {};
    initRequestHeader(m_curl);
    initRequestBody(m_curl);
    performCURL();
    curl_slist_free_all(m_headerList);
    m_headerList = nullptr;
    curl_easy_cleanup(static_cast<CURL*>(m_curl));
    m_curl = nullptr;
    return m_httpError == CURLE_OK ? kFinished : kFailed;
}

void VxHttpMethod::performCURL() {
    const CURLcode result = m_limit.outcome(curl_easy_perform(static_cast<CURL*>(m_curl)));
    if (result != CURLE_OK) {
        // curl's own message may name the host, so only the generic text of the code is logged.
        logWarning("VxHttpMethod::performCURL failed: {}", curl_easy_strerror(result));
        setHttpError(result);
    }
}

void VxHttpMethod::initRequestHeader(void* handle) {
    CURL* curl = static_cast<CURL*>(handle);
    curl_easy_setopt(curl, CURLOPT_URL, m_url.getUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, readHttpDataStatic);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, m_connectTime);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_receiveTime);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kLongestTransfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHttpHeaderStatic);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A URL that came from a reply must not reach local files or other schemes, not even through a redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Time-outs by signal would reach whichever thread the process picks.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    m_limit.watch(curl);
    for (const auto& [name, value] : m_requestHeaders) {
        std::string line = name;
        line.append(": ").append(value);
        m_headerList = curl_slist_append(m_headerList, line.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_headerList);
}

void VxHttpMethod::initRequestBody(void* /*curl*/) {}

void VxHttpMethod::processInMainThread(int step) {
    IVxMethodDelegate* delegate = m_delegate.get();
    if (!delegate)
        return;
    // The delegate may let the method go while it is being told.
    const RefPtr<VxHttpMethod> keep(this);
    switch (step) {
        case kWillSend:
            delegate->willSendData(this);
            break;
        case kDidSend:
            delegate->didSendData(this);
            break;
        case kFinished:
            delegate->didFinishLoading(this);
            break;
        case kFailed:
            delegate->didFailWithError(this, m_httpError);
            break;
        default:
            break;
    }
}

std::size_t VxHttpMethod::readHttpHeader(const char* data, std::size_t length) {
    m_responseHead.append(data, length);
    return length;
}

std::size_t VxHttpMethod::readHttpData(char* data, std::size_t length) {
    if (!m_limit.admit(length))
        return 0;
    IVxMethodDelegate* delegate = m_delegate.get();
    if (!delegate)
        return length;
    if (!m_responseAnnounced) {
        m_responseAnnounced = true;
        const auto response = makeRef<VxHttpURLResponse>(m_responseHead);
        response->setCURL(m_curl);
        delegate->didReceiveResponse(this, response);
    }
    delegate->didReceiveData(this, reinterpret_cast<unsigned char*>(data), static_cast<unsigned int>(length));
    return length;
}

std::size_t VxHttpMethod::readHttpDataStatic(char* data, std::size_t size, std::size_t count, void* method) {
    return static_cast<VxHttpMethod*>(method)->readHttpData(data, size * count);
}

std::size_t VxHttpMethod::readHttpHeaderStatic(char* data, std::size_t size, std::size_t count, void* method) {
    return static_cast<VxHttpMethod*>(method)->readHttpHeader(data, size * count);
}

}  // namespace zavolo
