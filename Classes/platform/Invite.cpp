#include "platform/Invite.h"

#include "platform/SdkJniHelper.h"

namespace zavolo {

void Invite::prepare() {
    SdkJniHelper::prepareSDK(SdkJniHelper::getInvite().get());
}

void Invite::inviteFriendApp() {
    jni::callVoid(SdkJniHelper::getInvite().get(), kClass, "inviteFriendAppInGLThread", "()V");
}

}  // namespace zavolo
