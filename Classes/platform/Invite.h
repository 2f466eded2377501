#pragma once

#include "core/Zavolo.h"

namespace zavolo {

// Opens the Java invite SDK's flow for inviting friends to the application ("com/lib/x/InviteSDK", from the SDK
// centre). One way. Held by SDKCenter. GL thread.
class Invite : public Ref {
public:
    static constexpr const char* kClass = "com/lib/x/InviteSDK";

    void prepare();
    void inviteFriendApp();
};

}  // namespace zavolo
