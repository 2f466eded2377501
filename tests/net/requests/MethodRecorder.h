/*
 * Records the calls that an HTTP method makes on its delegate, so that a test can still check them
 * once the delegate is gone. Recorder and test share one log through a shared_ptr: the callbacks
 * append event names and copy out status, headers and body, and the recorder's destructor sets a
 * flag there. A test polls the log for a closing event and reads the rest after it.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/requests/IVxMethodDelegate.h"
#include "net/requests/VxHttpMethod.h"
#include "net/requests/VxHttpURLResponse.h"

namespace zavolo {

// What a method told its delegate, kept beyond the delegate, which the method owns and deletes.
struct MethodLog {
    std::mutex mutex;
    std::vector<std::string> events;
    int status = 0;
    std::string statusText;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int error = 0;
    bool deleted = false;

    // Takes the lock itself, and std::mutex is not recursive, so a caller must not hold it
    // already.
    void add(std::string event) {
        const std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
    std::vector<std::string> seen() {
        const std::lock_guard lock(mutex);
        return events;
    }
    bool ended() {
        const std::lock_guard lock(mutex);
        return !events.empty() && (events.back() == "finish" || events.back() == "fail");
    }
};

// A plain delegate, owned by its method, that writes to a log which the test keeps.
class MethodRecorder : public IVxMethodDelegate {
public:
    explicit MethodRecorder(std::shared_ptr<MethodLog> log, std::vector<std::string> headerNames = {})
        : m_log(std::move(log)), m_headerNames(std::move(headerNames)) {}
    ~MethodRecorder() override { m_log->deleted = true; }

    void didReceiveResponse(VxHttpMethod* /*method*/, VxHttpURLResponse* response) override {
        const std::lock_guard lock(m_log->mutex);
        m_log->events.emplace_back("response");
        m_log->status = response->getStatusCode();
        m_log->statusText = response->getStatusCodeDesc();
        for (const std::string& name : m_headerNames) {
            // A null value becomes "(none)", which keeps a missing header apart from an empty one.
            const char* value = response->valueForHeader(name.c_str());
            m_log->headers.emplace_back(name, value ? value : "(none)");
        }
    }
    void didReceiveData(VxHttpMethod* /*method*/, unsigned char* data, unsigned int length) override {
        const std::lock_guard lock(m_log->mutex);
        // Runs of chunks fold into one event: "on" then "e" give a single "data" and the body
        // "one", however the transfer was split. back() needs an earlier event, so the response
        // has to come first.
        if (m_log->events.back() != "data")
            m_log->events.emplace_back("data");
        m_log->body.append(reinterpret_cast<const char*>(data), length);
    }
    void didFinishLoading(VxHttpMethod* /*method*/) override { m_log->add("finish"); }
    void didFailWithError(VxHttpMethod* /*method*/, int error) override {
        m_log->error = error;
        m_log->add("fail");
    }

private:
    std::shared_ptr<MethodLog> m_log;
    std::vector<std::string> m_headerNames;
};

}  // namespace zavolo
