/*
 * Carries picture results from Java to the registered delegates and draws snapshots into files. A
 * result arrives on a Java thread, is packed into a VxPhotoRunLoopParams and posted; its operate()
 * then calls didPhotoEditFinish, which tells the delegates. Snapshots are separate from this: they
 * render into a texture, save it and leave the path for endScreenshots.
 */
#include "platform/VxPhoto.h"

#include <cmath>

#include "core/VxRunLoop.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "platform/DelegateOwnership.h"
#include "platform/JavaExport.h"
#include "platform/VxPhotoAndroid.h"

namespace zavolo {
namespace {

// What the snapshots keep of a frame: no transparency, as a photo has none.
constexpr Color kOpaqueBlack{0, 0, 0, 255};

// Shared by both snapshots. The pointer that endScreenshots hands out points into this text, so it
// holds only until the next snapshot.
std::string& savePath() {
    static std::string path;
    return path;
}

std::string snapshotPath(const char* name, bool jpg) {
    return files().writablePath() + (name ? name : "") + (jpg ? ".jpg" : ".png");
}

}  // namespace

VxPhoto* VxPhoto::getInstance() {
    return &Services::get<VxPhoto>([] { return new VxPhotoAndroid; });
}

VxPhoto::~VxPhoto() {
    // The set is emptied first, so a delegate that removes itself while being destroyed finds
    // nothing to drop a second time.
    for (VxPhotoDelegate* delegate : std::exchange(m_delegates, {}))
        dropDelegate(delegate);
}

void VxPhoto::addDelegate(VxPhotoDelegate* delegate) {
    // Only the first registration takes hold, so adding a delegate twice still matches one
    // removal.
    if (delegate && m_delegates.insert(delegate).second)
        holdDelegate(delegate);
}

void VxPhoto::removeDelegate(VxPhotoDelegate* delegate) {
    if (!m_delegates.erase(delegate))
        return;
    // A plain delegate may be the one whose callback is running, so deleting it has to wait. A
    // counted one can be released at once, as the report holds a reference during its call.
    if (m_reporting > 0 && !dynamic_cast<const Ref*>(delegate))
        m_removedWhileReporting.push_back(delegate);
    else
        dropDelegate(delegate);
}

void VxPhoto::didPhotoEditFinish(bool ok, const char* path) {
    // A copy, because callbacks may change the set. Delegates added during the report are not in
    // it and wait for the next one.
    const std::vector<VxPhotoDelegate*> delegates(m_delegates.begin(), m_delegates.end());
    ++m_reporting;
    for (VxPhotoDelegate* delegate : delegates) {
        if (!m_delegates.contains(delegate))
            continue;
        // Kept alive through its own call, which may remove it.
        const RefPtr<const Ref> hold(dynamic_cast<const Ref*>(delegate));
        delegate->didPhotoEditFinish(ok, path);
    }
    // A count, not a flag: if a callback starts another report, only the outermost one drops the
    // waiting delegates.
    if (--m_reporting == 0)
        for (VxPhotoDelegate* delegate : std::exchange(m_removedWhileReporting, {}))
            dropDelegate(delegate);
}

void VxPhoto::beginScreenshots(const char* name, bool jpg) {
    const Size size = director().visibleSize();
    const RefPtr<RenderTexture> texture =
        makeRef<RenderTexture>(static_cast<int>(size.width), static_cast<int>(size.height));
    texture->clear(kOpaqueBlack);
    if (Scene* scene = director().runningScene())
        texture->render(*scene);
    // Set before saving, so endScreenshots names this path even when writing fails.
    savePath() = snapshotPath(name, jpg);
    if (!texture->save(savePath()))
        logWarning("VxPhoto::beginScreenshots the snapshot could not be written");
}

void VxPhoto::beginWidgetSnapshot(engine::Widget* widget, const char* name, bool jpg) {
    savePath() = snapshotPath(name, jpg);
    if (!widget)
        return;
    const Vec2 position = widget->position();
    // The texture is only as large as the widget, so the widget is drawn at the origin and put
    // back afterwards.
    widget->setPosition(0, 0);
    const Size size = widget->contentSize();
    const RefPtr<RenderTexture> texture =
        makeRef<RenderTexture>(static_cast<int>(size.width), static_cast<int>(size.height));
    if (jpg)
        texture->clear(kOpaqueBlack);
    texture->render(*widget);
    widget->setPosition(position);
    if (!texture->save(savePath()))
        logWarning("VxPhoto::beginWidgetSnapshot the snapshot could not be written");
}

const char* VxPhoto::endScreenshots() {
    return savePath().c_str();
}

void VxPhotoRunLoopParams::operate() {
    if (m_method == kMethod)
        m_photo->didPhotoEditFinish(m_ok, m_path.c_str());
}

VxPhotoAndroid::VxPhotoAndroid() : m_javaObject(javaSingleton(kClass, "()Lcom/qz/lib/photo/VxPhotoView;")) {}

void VxPhotoAndroid::openCamera(int a, int b, int c, int d) {
    jni::callVoid(m_javaObject, kClass, "showCamera", "(IIII)V", {a, b, c, d});
}

void VxPhotoAndroid::openPhoto(int a, int b, int c, int d) {
    jni::callVoid(m_javaObject, kClass, "showPictureAlbum", "(IIII)V", {a, b, c, d});
}

}  // namespace zavolo

extern "C" JNIEXPORT void JNICALL Java_com_qz_lib_photo_VxPhotoView_didPhotoEditFinish(JNIEnv* env, jobject,
                                                                                       jboolean ok, jstring path) {
    // The path is copied out of the Java string here, as that reference is good only during this
    // call.
    zavolo::postJavaReport("VxPhotoView::didPhotoEditFinish", [&] {
        return new zavolo::VxPhotoRunLoopParams(ok == JNI_TRUE, engine::jni::toUtf8(env, path),
                                                zavolo::VxPhoto::getInstance());
    });
}
