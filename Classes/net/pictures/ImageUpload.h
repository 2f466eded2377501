#pragma once

#include <concepts>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/Curl.h"
#include "net/pictures/ImageUploadObserver.h"

namespace zavolo {

// Sends a picture file to the account service as a multipart POST and hands the service's reply text, unread, to the
// object that asked, on the GL thread. Each upload runs on a detached thread of its own, which works only on its own
// copies and queues its result under a mutex; one result is delivered a frame, oldest first. A failed upload (no
// file, no connection, an error status, no body, a reply past engine::ReplyLimit's bound) is delivered as an empty
// reply, and may then be tried again; while one is pending, the same picture to the same address starts nothing. Only
// http and https addresses are sent to, and TLS is verified. Observers do not retain their targets: a target calls
// clean(this) before it goes. One instance, made on first use; the uploads, the update and clean belong to the GL
// thread.
class ImageUpload : public Ref, public Owner {
public:
    static constexpr long kTimeoutSeconds = 20;
    static constexpr const char* kContentType = "Image/png";

    struct ImageUploadData {
        std::string key;
        std::string imagePath;
        std::string reply;  // The whole body; empty for a failed upload, and for a reply past the bound.
        engine::ReplyLimit limit;
    };

    template <class T>
    using Member = void (T::*)(const std::string& imagePath, const std::string& reply);

    static ImageUpload* getInstance();

    // `url` is the whole address with its query; `copyName` names the form field that carries the file.
    static void upload(const std::string& imagePath, const std::string& url, const std::string& copyName, Owner* target,
                       ImageUploadObserver::Selector selector);
    template <std::derived_from<Owner> T>
    static void upload(const std::string& imagePath, const std::string& url, const std::string& copyName, T* target,
                       Member<T> selector) {
        upload(imagePath, url, copyName, static_cast<Owner*>(target),
               [target, selector](const std::string& path, const std::string& reply) {
                   (target->*selector)(path, reply);
               });
    }
    static void clean(Owner* target);

    ImageUpload();
    ~ImageUpload() override;

    // The two standard string hashes, in full decimal, path first.
    static std::string keyWithHash(const std::string& imagePath, const std::string& url);
    bool addObserver(const std::string& key, const std::string& imagePath, const std::string& url,
                     const std::string& copyName, Owner* target, ImageUploadObserver::Selector selector);
    void removeObserverByTarget(Owner* target);

    // Worker side.
    struct Results;
    static void uploadProcess(const std::shared_ptr<Results>& results, ImageUploadData record, const std::string& url,
                              const std::string& copyName);
    static std::size_t onUploadCallbacks(char* data, std::size_t size, std::size_t count, void* record);
    static void pushUploadData(Results& results, ImageUploadData record);

    std::size_t pendingCount() const { return m_observers.size(); }
    // Finished uploads whose results wait for their frame. Any thread.
    std::size_t finishedCount() const;

private:
    void uploadByThread(const ImageUploadObserver& observer);
    std::unique_ptr<ImageUploadData> getUploadData();
    void update(float elapsed);

    std::vector<RefPtr<ImageUploadObserver>> m_observers;
    // Shared with the workers, which may outlive the instance.
    std::shared_ptr<Results> m_results;
};

}  // namespace zavolo
