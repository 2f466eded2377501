#pragma once

#include "core/Zavolo.h"

namespace zavolo {

// Share requests to the Java share SDK ("com/lib/x/ShareSDK", from the SDK centre): texts pass in order, null as a
// null Java string; what they mean belongs to the SDK. One way: nothing comes back. Held by SDKCenter. GL thread.
class Share : public Ref {
public:
    static constexpr const char* kClass = "com/lib/x/ShareSDK";

    void prepare();
    void shareText(const char* text, int kind);
    void shareImage(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
                    const char* g, int h, int i);
    void shareMusicURL(const char* a, const char* b, const char* c, const char* d, const char* e, int f);
    void shareVideoURL(const char* a, const char* b, const char* c, const char* d, int e);
    void shareLinkURL(const char* a, const char* b, const char* c, const char* d, const char* e, int f);
};

}  // namespace zavolo
