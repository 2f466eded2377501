#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/VxRunLoopObserver.h"
#include "core/Zavolo.h"
#include "platform/VxPhotoDelegate.h"

namespace engine {
class Widget;
}

namespace zavolo {

// The camera and the photo album: the device lets the user take or pick a picture, saves it to a file and reports
// the path, which reaches every registered delegate on the GL thread in the next frame. A delegate may remove itself,
// or another, from its callback; each registered delegate hears a report at most once, and one removed during a
// report hears nothing more. Also two snapshots of what is on the screen. This base opens nothing; VxPhotoAndroid
// speaks to the Java picture view. One instance, made on first use and kept until the engine stops. GL thread, but
// for getInstance().
class VxPhoto {
public:
    static VxPhoto* getInstance();

    VxPhoto(const VxPhoto&) = delete;
    VxPhoto& operator=(const VxPhoto&) = delete;
    virtual ~VxPhoto();

    // The four numbers belong to the picture view; the picture picker passes 1, 1, 200, 200.
    virtual void openCamera(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
    virtual void openPhoto(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}
    virtual void didPhotoEditFinish(bool ok, const char* path);

    // A counted delegate is retained while registered; a plain one belongs to the bridge until it is removed.
    void addDelegate(VxPhotoDelegate* delegate);
    // Releases or deletes the delegate when it was registered; else changes nothing.
    void removeDelegate(VxPhotoDelegate* delegate);

    // Draws the running scene, or one widget, into "<writable path><name>.png" (".jpg" when `jpg`).
    static void beginScreenshots(const char* name, bool jpg);
    static void beginWidgetSnapshot(engine::Widget* widget, const char* name, bool jpg);
    // The path of the last snapshot.
    static const char* endScreenshots();

protected:
    VxPhoto() = default;

private:
    std::set<VxPhotoDelegate*> m_delegates;
    // Plain delegates removed while a report is delivered wait here until it has been.
    std::vector<VxPhotoDelegate*> m_removedWhileReporting;
    int m_reporting = 0;
};

// A picture view's result, on its way to the GL thread.
class VxPhotoRunLoopParams : public VxRunLoopObserver {
public:
    static constexpr const char* kMethod = "didPhotoEditFinish";

    VxPhotoRunLoopParams(bool ok, std::string path, VxPhoto* photo)
        : m_ok(ok), m_path(std::move(path)), m_photo(photo) {}
    void operate() override;

private:
    bool m_ok;
    std::string m_path;
    std::string m_method = kMethod;
    VxPhoto* m_photo;
};

}  // namespace zavolo
