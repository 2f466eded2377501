#pragma once

namespace zavolo {

class VxHttpMethod;
class VxHttpURLResponse;

// What a request of the second request stack reports to. The response head and the body come on the client's worker
// thread while the transfer runs, so there a delegate only records what it is given and leaves the scene and the
// managers alone; the end of the transfer comes on the GL thread. For a method that was performed exactly one of
// didFinishLoading() and didFailWithError() is called, none for a method cancelled before it started.
class IVxMethodDelegate {
public:
    IVxMethodDelegate() = default;
    IVxMethodDelegate(const IVxMethodDelegate&) = delete;
    IVxMethodDelegate& operator=(const IVxMethodDelegate&) = delete;
    virtual ~IVxMethodDelegate() = default;

    // GL thread, for steps 0 and 1, which nothing posts yet.
    virtual void willSendData(VxHttpMethod* /*method*/) {}
    virtual void didSendData(VxHttpMethod* /*method*/) {}
    // Worker thread, once, just before the first bytes of the body; `response` lives for the call only.
    virtual void didReceiveResponse(VxHttpMethod* method, VxHttpURLResponse* response) = 0;
    // Worker thread, for each piece of the body, in order.
    virtual void didReceiveData(VxHttpMethod* method, unsigned char* data, unsigned int length) = 0;
    // GL thread: the transfer ended without a libcurl error, whatever the HTTP status.
    virtual void didFinishLoading(VxHttpMethod* method) = 0;
    // GL thread: the transfer ended with libcurl's result code `error`.
    virtual void didFailWithError(VxHttpMethod* method, int error) = 0;

    // GL thread: `method` is giving this delegate up (it is being destroyed or given another) and must not be used
    // through this delegate afterwards.
    virtual void didDetachFromMethod(VxHttpMethod* /*method*/) {}
};

}  // namespace zavolo
