#pragma once

#include <jni.h>

#include "platform/VxPhoto.h"

namespace zavolo {

// The camera and album over the Java picture view "com/qz/lib/photo/VxPhotoView", looked up once, here.
class VxPhotoAndroid : public VxPhoto {
public:
    static constexpr const char* kClass = "com/qz/lib/photo/VxPhotoView";

    VxPhotoAndroid();

    void openCamera(int a, int b, int c, int d) override;
    void openPhoto(int a, int b, int c, int d) override;

private:
    jobject m_javaObject = nullptr;
};

}  // namespace zavolo
