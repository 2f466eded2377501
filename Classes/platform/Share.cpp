/*
 * Sends each share request as one void call on the Java share SDK, with the JNI signature written
 * beside its arguments. Nothing is kept between requests: the SDK object is fetched again for
 * each.
 */
#include "platform/Share.h"

#include "platform/SdkJniHelper.h"

namespace zavolo {
namespace {

// The local reference is a temporary that lives to the end of the whole statement, so the raw
// object from get() stays valid through the call.
void callShare(const char* method, const char* signature, jni::Arguments arguments) {
    jni::callVoid(SdkJniHelper::getShare().get(), Share::kClass, method, signature, arguments);
}

}  // namespace

void Share::prepare() {
    SdkJniHelper::prepareSDK(SdkJniHelper::getShare().get());
}

void Share::shareText(const char* text, int kind) {
    callShare("shareTextInGLThread", "(Ljava/lang/String;I)V", {text, kind});
}

void Share::shareImage(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
                       const char* g, int h, int i) {
    // Seven strings, then two ints: Java picks the method by the whole signature, so its types
    // have to match the arguments in number and order.
    callShare("shareImageInGLThread",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
              "Ljava/lang/String;Ljava/lang/String;II)V",
              {a, b, c, d, e, f, g, h, i});
}

void Share::shareMusicURL(const char* a, const char* b, const char* c, const char* d, const char* e, int f) {
    callShare("shareMusicURLInGLThread",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
              {a, b, c, d, e, f});
}

void Share::shareVideoURL(const char* a, const char* b, const char* c, const char* d, int e) {
    callShare("shareVideoURLInGLThread", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
              {a, b, c, d, e});
}

void Share::shareLinkURL(const char* a, const char* b, const char* c, const char* d, const char* e, int f) {
    callShare("shareLinkURLInGLThread",
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
              {a, b, c, d, e, f});
}

}  // namespace zavolo
