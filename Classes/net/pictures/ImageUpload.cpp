/*
 * Runs each picture upload on its own thread and brings the reply back to the GL thread. An upload
 * registers an observer under a key made from path and address, then starts a worker that posts
 * the file with libcurl. The worker puts its record in the shared Results, and the per-frame
 * update takes one out, finds the observer by key and calls it. Only Results is shared between the
 * threads, under its mutex; the observer list is touched by the GL thread alone.
 */
#include "net/pictures/ImageUpload.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/io/Curl.h"
#include "engine/io/HttpClient.h"

namespace zavolo {
namespace {

constexpr const char* kWebProtocols = "http,https";
constexpr std::size_t kInitialRoom = 3;

// Holds the uploader by reference count, so that the service registry can make and drop it as a
// plain value.
struct ImageUploadInstance {
    RefPtr<ImageUpload> upload = makeRef<ImageUpload>();
};

// The transfer, blocking; true when it ended with a 2xx status.
bool post(ImageUpload::ImageUploadData& record, const std::string& url, const std::string& copyName) {
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    curl_mime* form = curl_mime_init(easy);
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, copyName.c_str());
    // Only the path is given here; libcurl reads the file during the transfer.
    curl_mime_filedata(part, record.imagePath.c_str());
    curl_mime_type(part, ImageUpload::kContentType);

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, ImageUpload::kTimeoutSeconds);
    // Time-outs by signal would reach whichever thread the process picks.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, form);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ImageUpload::onUploadCallbacks);
    // The write callback gets this pointer back as its last argument, so the record must stay in
    // place until the transfer ends.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &record);
    record.limit.watch(easy);
    const CURLcode result = record.limit.outcome(curl_easy_perform(easy));
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    // The form is freed after the handle that refers to it.
    curl_mime_free(form);
    if (result != CURLE_OK)
        logWarning("upload image failed: {}", curl_easy_strerror(result));
    else if (status < 200 || status >= 300)
        logWarning("upload image failed: HTTP status {}", status);
    // Redirects are not followed, so a 302 counts as failed, while a 204 succeeds with an empty
    // reply.
    return result == CURLE_OK && status >= 200 && status < 300;
}

}  // namespace

// What the workers hand back: guarded by the mutex, and closed when the instance goes.
struct ImageUpload::Results {
    std::mutex mutex;
    std::list<std::unique_ptr<ImageUploadData>> queue;
    bool closed = false;
};

ImageUpload* ImageUpload::getInstance() {
    return Services::get<ImageUploadInstance>().upload;
}

ImageUpload::ImageUpload() : m_results(std::make_shared<Results>()) {
    m_observers.reserve(kInitialRoom);
    scheduleEveryFrame("ImageUpload::update", [this](float elapsed) { update(elapsed); });
}

ImageUpload::~ImageUpload() {
    // The lock makes closing and a worker's push exclude each other: a record is either queued
    // before and cleared here, or finds the queue closed and is dropped.
    const std::lock_guard lock(m_results->mutex);
    m_results->closed = true;
    m_results->queue.clear();
}

void ImageUpload::upload(const std::string& imagePath, const std::string& url, const std::string& copyName,
                         Owner* target, ImageUploadObserver::Selector selector) {
    ImageUpload* instance = getInstance();
    const std::string key = keyWithHash(imagePath, url);
    // A new observer is always pushed at the end, so back() is the one just added.
    if (instance->addObserver(key, imagePath, url, copyName, target, std::move(selector)))
        instance->uploadByThread(*instance->m_observers.back());
}

void ImageUpload::clean(Owner* target) {
    // Does not make the uploader just to clean it.
    if (auto* instance = Services::find<ImageUploadInstance>())
        instance->upload->removeObserverByTarget(target);
}

std::string ImageUpload::keyWithHash(const std::string& imagePath, const std::string& url) {
    return fmt::format("{}_{}", std::hash<std::string>{}(imagePath), std::hash<std::string>{}(url));
}

bool ImageUpload::addObserver(const std::string& key, const std::string& imagePath, const std::string& url,
                              const std::string& copyName, Owner* target, ImageUploadObserver::Selector selector) {
    // For a key already pending, the second caller's target and selector are not kept; only the
    // first one hears the reply.
    if (std::ranges::any_of(m_observers,
                            [&](const RefPtr<ImageUploadObserver>& observer) { return observer->getKey() == key; }))
        return false;
    auto observer = makeRef<ImageUploadObserver>();
    observer->setKey(key);
    observer->setImagePath(imagePath);
    observer->setUrl(url);
    observer->setCopyName(copyName);
    observer->setTarget(target);
    observer->setSelector(std::move(selector));
    m_observers.push_back(std::move(observer));
    return true;
}

void ImageUpload::removeObserverByTarget(Owner* target) {
    // Removes all of the target's uploads from the list. Their transfers run on, and update drops
    // a result whose key has no observer.
    std::erase_if(m_observers,
                  [&](const RefPtr<ImageUploadObserver>& observer) { return observer->getTarget() == target; });
}

void ImageUpload::uploadByThread(const ImageUploadObserver& observer) {
    // Called before the thread starts, so that it is finished by the time the worker makes its
    // handle.
    initialiseCurl();
    // std::thread copies its arguments, so the worker needs neither the observer nor the uploader;
    // its copy of the shared pointer keeps Results alive.
    std::thread(uploadProcess, m_results, ImageUploadData{observer.getKey(), observer.getImagePath(), ""},
                observer.getUrl(), observer.getCopyName())
        .detach();
}

void ImageUpload::uploadProcess(const std::shared_ptr<Results>& results, ImageUploadData record, const std::string& url,
                                const std::string& copyName) {
    // The worker may outlive the engine, so it asks the file system itself.
    std::error_code error;
    // The overload with an error code reports trouble as false, where an exception leaving the
    // thread would end the process.
    if (!std::filesystem::is_regular_file(record.imagePath, error)) {
        logError("upload image error, imagepath is not exist.");
    } else if (!engine::isWebUrl(url)) {
        logError("upload image error, only http and https addresses are sent to.");
    } else {
        logInfo("IN uploadFile::UpLoadFile(");
        // A failed transfer may have left part of a body or an error page in the reply; clearing
        // it gives every failure the same empty result.
        if (!post(record, url, copyName))
            record.reply.clear();
    }
    // Reached on every branch, because the observer keeps its key pending until a record comes
    // back.
    pushUploadData(*results, std::move(record));
}

std::size_t ImageUpload::onUploadCallbacks(char* data, std::size_t size, std::size_t count, void* record) {
    auto* receiving = static_cast<ImageUploadData*>(record);
    // Returning fewer bytes than were offered makes libcurl abort the transfer with a write error.
    if (!receiving->limit.admit(size * count))
        return 0;
    // The data has no closing zero, so the length is passed along; a body may come in several
    // pieces.
    receiving->reply.append(data, size * count);
    return size * count;
}

void ImageUpload::pushUploadData(Results& results, ImageUploadData record) {
    const std::lock_guard lock(results.mutex);
    if (!results.closed)
        results.queue.push_back(std::make_unique<ImageUploadData>(std::move(record)));
}

std::size_t ImageUpload::finishedCount() const {
    const std::lock_guard lock(m_results->mutex);
    return m_results->queue.size();
}

std::unique_ptr<ImageUpload::ImageUploadData> ImageUpload::getUploadData() {
    // The lock covers only the taking out, so no selector runs while workers wait for the mutex.
    const std::lock_guard lock(m_results->mutex);
    if (m_results->queue.empty())
        return nullptr;
    std::unique_ptr<ImageUploadData> oldest = std::move(m_results->queue.front());
    m_results->queue.pop_front();
    return oldest;
}

void ImageUpload::update(float /*elapsed*/) {
    // One record a frame: three uploads that finish together are delivered over three frames.
    const std::unique_ptr<ImageUploadData> record = getUploadData();
    if (!record)
        return;
    const auto found = std::ranges::find_if(
        m_observers, [&](const RefPtr<ImageUploadObserver>& observer) { return observer->getKey() == record->key; });
    // The target was cleaned while its upload ran, so the reply goes nowhere.
    if (found == m_observers.end())
        return;
    // Taken off the list before the call, so that the target may clean itself or upload again from inside it.
    const RefPtr<ImageUploadObserver> observer = *found;
    // Erasing ends the iterator and the list's reference; the local RefPtr keeps the observer
    // alive through the call.
    m_observers.erase(found);
    observer->performSelector(record->reply);
}

}  // namespace zavolo
