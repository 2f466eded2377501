/*
 * Runs web requests on one worker thread around a libcurl multi handle and brings the results back
 * to the GL thread. submit() puts a Transfer in one of two waiting lists under the mutex and wakes
 * the worker. There run() loops: startWaiting() prepares transfers and adds them to the multi
 * handle, libcurl moves the data, and collectFinished() reads each outcome and passes it through
 * finish() to deliver(), which schedules the callback. A Transfer has one owner at a time, moving
 * from the waiting lists to `active` and then to finish().
 */
#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Services.h"
#include "engine/io/Curl.h"

namespace engine {
namespace {

constexpr const char* kWebProtocols = "http,https";
constexpr long kMaxRedirects = 10;
constexpr int kIdlePollMs = 1000;

// One request on its way: owned by the worker from the moment it is handed over.
struct Transfer {
    HttpRequest request;
    HttpClient::Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    ReplyLimit limit;
    bool queued = false;

    ~Transfer() {
        curl_slist_free_all(headers);
        if (easy)
            curl_easy_cleanup(easy);
    }
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto* self = static_cast<Transfer*>(transfer);
    // Answering less than was offered makes libcurl end the transfer with a write error, which
    // ReplyLimit::outcome() later replaces by the file-size one.
    if (!self->limit.admit(size * count))
        return 0;
    self->response.body.append(data, size * count);
    return size * count;
}

bool prepare(Transfer& transfer, std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout) {
    CURL* easy = transfer.easy = curl_easy_init();
    if (!easy)
        return false;
    const HttpRequest& request = transfer.request;
    for (const std::string& header : request.headers)
        transfer.headers = curl_slist_append(transfer.headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
    // Keeps libcurl from using signals for its time-outs, which is unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // libcurl keeps the pointer and does not copy the list, so the list belongs to the Transfer
    // and is freed with it.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    // libcurl holds this address for the whole transfer. It stays valid because the Transfer lives
    // on the heap and only the unique_ptr to it is moved.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    transfer.limit.watch(easy);
    if (request.method == HttpRequest::Method::Post) {
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; otherwise it
        // would measure the body as a C string and stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    return true;
}

void readOutcome(Transfer& transfer, CURLcode transferred) {
    HttpResponse& response = transfer.response;
    const CURLcode result = transfer.limit.outcome(transferred);
    if (result == CURLE_FILESIZE_EXCEEDED)
        std::string().swap(response.body);  // Nothing of a reply past the bound is kept.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    const char* contentType = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
    response.status = static_cast<int>(status);
    response.contentType = contentType ? contentType : "";
    // An error status is no libcurl failure: a 404 arrives as CURLE_OK, so `succeeded` is false,
    // the body is kept and the error reads "HTTP status 404".
    response.succeeded = result == CURLE_OK && status >= 200 && status < 300;
    // curl's own message can name the host, so only the generic text of the code is kept.
    if (result != CURLE_OK)
        response.error = curl_easy_strerror(result);
    else if (!response.succeeded)
        response.error = fmt::format("HTTP status {}", status);
}

}  // namespace

struct HttpClient::State {
    // Guards what the GL thread hands to the worker, and the time-outs.
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> queue;
    std::vector<std::unique_ptr<Transfer>> immediate;
    std::chrono::milliseconds connectTimeout = kConnectTimeout;
    std::chrono::milliseconds totalTimeout = kTotalTimeout;
    bool stopping = false;

    CURLM* multi = nullptr;
    std::thread worker;
    // The worker's: the transfers under way, and whether the head of the queue is one of them.
    std::vector<std::unique_ptr<Transfer>> active;
    bool queueBusy = false;

    // GL thread only: requests whose callback has yet to run, and whether the client is still there to run them.
    int pending = 0;
    // Each scheduled delivery holds a copy of this pointer, so the flag can still be read after
    // the State is destroyed.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void run();
    void startWaiting();
    bool collectFinished();
    void abandonAll();
    void finish(std::unique_ptr<Transfer> transfer);
    void submit(HttpRequest request, Callback callback, bool queued);
    void deliver(Callback callback, HttpResponse response);
};

void HttpClient::State::submit(HttpRequest request, Callback callback, bool queued) {
    // Counted before the address is checked, because a refused request also goes through
    // deliver(), which counts down. Its callback therefore comes later too, never from inside this
    // call.
    ++pending;
    if (!isWebUrl(request.url)) {
        deliver(std::move(callback),
                {.error = "only http and https addresses are requested", .tag = std::move(request.tag)});
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    transfer->queued = queued;
    {
        const std::lock_guard lock(mutex);
        (queued ? queue.emplace_back() : immediate.emplace_back()) = std::move(transfer);
    }
    // This is the libcurl call that may be made while another thread polls the same multi handle.
    // Without it a new request could wait for up to kIdlePollMs.
    curl_multi_wakeup(multi);
}

void HttpClient::State::deliver(Callback callback, HttpResponse response) {
    scheduler().runOnGlThread([this, alive = alive, callback = std::move(callback), response = std::move(response)] {
        // The flag is tested before any member is touched, as `this` may be gone by now.
        if (!*alive)
            return;
        // Counted down before the callback runs, so isIdle() is already true inside the callback
        // of the last request.
        --pending;
        callback(response);
    });
}

// The worker's loop. Each pass starts what waits, lets libcurl move data and collects what ended;
// it sleeps in the poll only when nothing ended.
void HttpClient::State::run() {
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (stopping)
                return;
        }
        startWaiting();
        int running = 0;
        curl_multi_perform(multi, &running);
        // A transfer that ends may free the queue for the next one, which starts without waiting.
        if (!collectFinished())
            curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
}

bool HttpClient::State::collectFinished() {
    bool any = false;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* done = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
        // The outcome is read before the handle is removed, because removing it invalidates
        // `message`.
        readOutcome(*done, message->data.result);
        curl_multi_remove_handle(multi, done->easy);
        const auto found = std::ranges::find_if(active, [&](const auto& each) { return each.get() == done; });
        // `queued` is read while the Transfer still exists: finish() destroys it, and the erase
        // below then removes an emptied pointer.
        queueBusy = queueBusy && !done->queued;
        finish(std::move(*found));
        active.erase(found);
        any = true;
    }
    return any;
}

// Drops what never finished, on the GL thread once the worker has ended, so that what the callbacks hold goes there.
void HttpClient::State::abandonAll() {
    // A handle must leave the multi handle before it is cleaned up, which the Transfer's
    // destructor does in the clear() below.
    for (const auto& transfer : active)
        curl_multi_remove_handle(multi, transfer->easy);
    active.clear();
    queue.clear();
    immediate.clear();
}

void HttpClient::State::startWaiting() {
    std::vector<std::unique_ptr<Transfer>> starting;
    std::chrono::milliseconds connect{};
    std::chrono::milliseconds total{};
    {
        const std::lock_guard lock(mutex);
        // Takes every immediate request but at most one queued one. With A and B queued and C
        // immediate, C and A start now, and B waits until A has been collected. The lock covers
        // only this hand-over, so preparing never holds up the GL thread.
        starting = std::exchange(immediate, {});
        if (!queueBusy && !queue.empty()) {
            starting.push_back(std::move(queue.front()));
            queue.pop_front();
            queueBusy = true;
        }
        connect = connectTimeout;
        total = totalTimeout;
    }
    for (auto& transfer : starting) {
        if (!prepare(*transfer, connect, total)) {
            transfer->response.error = "the request could not be prepared";
            // A transfer that was never added to the multi handle gives no completion message, so
            // the queue is released here; otherwise it would stay blocked.
            queueBusy = queueBusy && !transfer->queued;
            finish(std::move(transfer));
            continue;
        }
        curl_multi_add_handle(multi, transfer->easy);
        active.push_back(std::move(transfer));
    }
}

void HttpClient::State::finish(std::unique_ptr<Transfer> transfer) {
    transfer->response.tag = std::move(transfer->request.tag);
    deliver(std::move(transfer->callback), std::move(transfer->response));
}

HttpClient::HttpClient() : m_state(std::make_unique<State>()) {
    // libcurl must be set up before the multi handle is made, and that handle must exist before
    // the thread starts, since run() uses it without a check.
    initialiseCurl();
    m_state->multi = curl_multi_init();
    m_state->worker = std::thread([state = m_state.get()] { state->run(); });
}

// The order matters. Clearing `alive` silences deliveries already scheduled, and the wake-up cuts
// short a poll so that the worker sees `stopping`. Only after the join may this thread touch
// `active`, and the multi handle goes last, once its transfers have been removed.
HttpClient::~HttpClient() {
    *m_state->alive = false;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    curl_multi_wakeup(m_state->multi);
    m_state->worker.join();
    m_state->abandonAll();
    curl_multi_cleanup(m_state->multi);
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    const std::lock_guard lock(m_state->mutex);
    m_state->connectTimeout = connect;
    m_state->totalTimeout = total;
}

void HttpClient::enqueue(HttpRequest request, Callback callback) {
    m_state->submit(std::move(request), std::move(callback), true);
}

void HttpClient::sendNow(HttpRequest request, Callback callback) {
    m_state->submit(std::move(request), std::move(callback), false);
}

bool HttpClient::isIdle() const {
    return m_state->pending == 0;
}

HttpClient& http() {
    return Services::get<HttpClient>();
}

bool isWebUrl(std::string_view url) {
    const auto startsWith = [&](std::string_view scheme) {
        return url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace engine
