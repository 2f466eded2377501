#include "platform/Purchase.h"

#include "core/Languages.h"
#include "core/VxRunLoop.h"
#include "core/util/Format.h"
#include "core/view/MessageBox.h"
#include "hall/data/UserData.h"
#include "platform/DelegateOwnership.h"
#include "platform/QzAppsFlyer.h"
#include "platform/SDKCenter.h"
#include "platform/SdkJniHelper.h"

namespace zavolo {
namespace {

constexpr const char* kDidPurchaseFinish = "didPurchaseFinish";
constexpr const char* kDidPruchaseCancel = "didPruchaseCancel";

std::string& otherInfoBuffer() {
    static std::string buffer;
    return buffer;
}

}  // namespace

Purchase::~Purchase() {
    dropDelegate(std::exchange(m_delegate, nullptr));
}

void Purchase::prepare() {
    if (const jni::LocalRef sdk = SdkJniHelper::getPurchase())
        SdkJniHelper::prepareSDK(sdk.get());
}

bool Purchase::isDefault() {
    return SdkJniHelper::isDefault(SdkJniHelper::getPurchase().get());
}

void Purchase::startPurchase() {
    jni::callVoid(SdkJniHelper::getPurchase().get(), kClass, "startPurchaseInGLThread", "()V");
}

void Purchase::setText(const char* method, const char* value) {
    SdkJniHelper::setXXXWithString(SdkJniHelper::getPurchase().get(), kClass, method, value);
}

void Purchase::setOrderSerial(const char* serial) {
    setText("setOrderSerial", serial);
}

void Purchase::setPrice(float price) {
    const jni::LocalRef sdk = SdkJniHelper::getPurchase();
    if (!sdk || !jni::hasMethod(kClass, "setPrice", "(F)V"))
        return;
    jni::callVoid(sdk.get(), kClass, "setPrice", "(F)V", {price});
    m_price = price;
}

void Purchase::setPayId(const char* payId) {
    setText("setPayId", payId);
}

void Purchase::setProductId(const char* productId) {
    setText("setProductId", productId);
    m_productId = productId ? productId : "";
}

void Purchase::setGameUserServer(const char* server) {
    setText("setGameUserServer", server);
}

void Purchase::setName(const char* name) {
    m_name = name ? name : "";
    setText("setName", name);
}

void Purchase::setGameUserId(const char* userId) {
    setText("setGameUserId", userId);
}

void Purchase::setGameUserName(const char* userName) {
    setText("setGameUserName", userName);
}

void Purchase::setPayUrl(const char* url) {
    setText("setPayUrl", url);
}

void Purchase::setProductType(const char* type) {
    setText("setProductType", type);
}

void Purchase::setOtherInfo(const char* key, const char* value) {
    SdkJniHelper::setOtherInfo(SdkJniHelper::getPurchase().get(), kClass, key, value);
}

const char* Purchase::getOtherInfo(const char* key) {
    otherInfoBuffer() = SdkJniHelper::getOtherInfo(SdkJniHelper::getPurchase().get(), kClass, key);
    return otherInfoBuffer().c_str();
}

void Purchase::callFuntionBegin() {
    SdkJniHelper::callFuntionBegin(SdkJniHelper::getPurchase().get(), kClass);
}

void Purchase::addFunctionParam(const char* name, const char* value) {
    SdkJniHelper::addFunctionParam(SdkJniHelper::getPurchase().get(), kClass, name, value);
}

void Purchase::callFunction(const char* name) {
    SdkJniHelper::callFunction(SdkJniHelper::getPurchase().get(), kClass, name);
}

void Purchase::callFunctionEnd() {
    SdkJniHelper::callFunctionEnd(SdkJniHelper::getPurchase().get(), kClass);
}

void Purchase::setDelegate(PurchaseDelegate* delegate) {
    if (delegate == m_delegate)
        return;
    holdDelegate(delegate);
    dropDelegate(std::exchange(m_delegate, delegate));
}

void Purchase::showOutcome(bool cancelled, const std::string& error) {
    const Languages* languages = Languages::getInstance();
    if (cancelled || !error.empty()) {
        MessageBox::Show(languages->getStringForKey("PurchaseFailure"));
        return;
    }
    const std::string message = formatText(languages->getStringForKey("PurchaseSuccess"), getName());
    QzAppsFlyer::getInstance()->afRechaseNotice(UserData::getInstance()->getUserID(), getPrice(),
                                                getProductId().c_str());
    MessageBox::Show(message);
}

void PurchaseRunLoopObserver::operate() {
    if (m_method == kDidPurchaseFinish || m_method == kDidPruchaseCancel)
        SDKCenter::getPurchase()->showOutcome(m_method == kDidPruchaseCancel, m_text);
}

}  // namespace zavolo

extern "C" {

JNIEXPORT void JNICALL Java_com_lib_x_PurchaseSDK_didPurchaseFinish(JNIEnv* env, jobject, jstring error) {
    zavolo::postJavaReport(zavolo::kDidPurchaseFinish, [&] {
        return new zavolo::PurchaseRunLoopObserver(zavolo::kDidPurchaseFinish, engine::jni::toUtf8(env, error));
    });
}

JNIEXPORT void JNICALL Java_com_lib_x_PurchaseSDK_didPruchaseCancel(JNIEnv*, jobject) {
    zavolo::postJavaReport(zavolo::kDidPruchaseCancel,
                           [] { return new zavolo::PurchaseRunLoopObserver(zavolo::kDidPruchaseCancel, ""); });
}

}  // extern "C"
