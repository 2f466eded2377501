#include "platform/QzAppsFlyer.h"

#include "engine/base/Services.h"
#include "platform/QzAppsFlyerAndroid.h"
#include "platform/SdkJniHelper.h"

namespace zavolo {

QzAppsFlyer* QzAppsFlyer::getInstance() {
    return &engine::Services::get<QzAppsFlyer>([] { return new QzAppsFlyerAndroid; });
}

void QzAppsFlyer::prepare() {
    if (dynamic_cast<QzAppsFlyerAndroid*>(this))
        SdkJniHelper::prepareSDK(SdkJniHelper::getAppsFlyer().get());
}

void QzAppsFlyerAndroid::afRegisterNotice(int memberId) {
    jni::callVoid(SdkJniHelper::getAppsFlyer().get(), kClass, "afRegisterNoticeInGLThread", "(I)V", {memberId});
}

void QzAppsFlyerAndroid::afLoginNotice(int memberId) {
    jni::callVoid(SdkJniHelper::getAppsFlyer().get(), kClass, "afLoginNoticeInGLThread", "(I)V", {memberId});
}

void QzAppsFlyerAndroid::afRechaseNotice(int memberId, float price, const char* productId) {
    jni::callVoid(SdkJniHelper::getAppsFlyer().get(), kClass, "afRechaseNoticeInGLThread", "(IFLjava/lang/String;)V",
                  {memberId, price, productId});
}

}  // namespace zavolo
