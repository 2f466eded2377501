/*
 * Turns each request into a JNI call named by class, method and signature. The first six functions
 * fetch an SDK object from a static method of the centre; most of the others take that object and
 * invoke an instance method on it. The class name decides only where the method is looked up. No
 * state is kept here, so a function called by name takes several calls on the same object, in the
 * order begin, parameters, call, end.
 */
#include "platform/SdkJniHelper.h"

namespace zavolo {
namespace {

constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kVoidToString = "()Ljava/lang/String;";
constexpr const char* kGetFriend = "getFriend";
// Shared by getFriend and canGetFriend, so that the probe asks for exactly the method that is
// later invoked.
constexpr const char* kGetFriendSignature = "(I)Lcom/lib/x/AccountSDK$Friend;";

jni::LocalRef sdkObject(const char* method, const char* signature) {
    return jni::callStaticObject(SdkJniHelper::kCenterClass, method, signature);
}

}  // namespace

jni::LocalRef SdkJniHelper::getAccount() {
    return sdkObject("account", "()Lcom/lib/x/AccountSDK;");
}

jni::LocalRef SdkJniHelper::getPurchase() {
    return sdkObject("purchase", "()Lcom/lib/x/PurchaseSDK;");
}

jni::LocalRef SdkJniHelper::getShare() {
    return sdkObject("share", "()Lcom/lib/x/ShareSDK;");
}

jni::LocalRef SdkJniHelper::getInvite() {
    return sdkObject("invite", "()Lcom/lib/x/InviteSDK;");
}

jni::LocalRef SdkJniHelper::getAppsFlyer() {
    return sdkObject("appsFlyer", "()Lcom/lib/x/AppsFlyerSDK;");
}

jni::LocalRef SdkJniHelper::getAnalysis() {
    return sdkObject("analysis", "()Lcom/lib/x/AnalysisSDK;");
}

// Looked up on ISDK instead of a particular SDK's class, so it takes an object of any SDK of that
// type.
bool SdkJniHelper::isDefault(jobject sdk) {
    return jni::callBool(sdk, kSdkClass, "isDefault", "()Z");
}

void SdkJniHelper::prepareSDK(jobject sdk) {
    jni::callVoid(sdk, kSdkClass, "prepareSDK", "()V");
}

void SdkJniHelper::setXXXWithString(jobject sdk, const char* className, const char* method, const char* value) {
    jni::callVoid(sdk, className, method, kStringToVoid, {value});
}

std::string SdkJniHelper::getXXXReturnString(jobject sdk, const char* className, const char* method) {
    return jni::callString(sdk, className, method, kVoidToString);
}

void SdkJniHelper::setOtherInfo(jobject sdk, const char* className, const char* key, const char* value) {
    jni::callVoid(sdk, className, "setOtherInfo", "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
}

std::string SdkJniHelper::getOtherInfo(jobject sdk, const char* className, const char* key) {
    return jni::callString(sdk, className, "getOtherInfo", "(Ljava/lang/String;)Ljava/lang/String;", {key});
}

// Java finds the method by this text, so its spelling has to stay as the Java class has it.
void SdkJniHelper::callFuntionBegin(jobject sdk, const char* className) {
    jni::callVoid(sdk, className, "callFuntionBeginInGLThread", "()V");
}

void SdkJniHelper::addFunctionParam(jobject sdk, const char* className, const char* name, const char* value) {
    jni::callVoid(sdk, className, "addFunctionParamInGLThread", "(Ljava/lang/String;Ljava/lang/String;)V",
                  {name, value});
}

void SdkJniHelper::callFunction(jobject sdk, const char* className, const char* name) {
    jni::callVoid(sdk, className, "callFunctionInGLThread", kStringToVoid, {name});
}

void SdkJniHelper::callFunctionEnd(jobject sdk, const char* className) {
    jni::callVoid(sdk, className, "callFunctionEndInGLThread", "()V");
}

void SdkJniHelper::setDefaultXXXSDKByClassName(const char* staticMethod, const char* className) {
    if (!staticMethod)
        return;
    // A std::string cannot be made from null, so null goes to Java as it is, without the dotted
    // copy.
    if (!className) {
        jni::callStaticVoid(kCenterClass, staticMethod, kStringToVoid, {className});
        return;
    }
    const std::string dotted = dottedClassName(className);
    jni::callStaticVoid(kCenterClass, staticMethod, kStringToVoid, {dotted});
}

// Works on its own copy and resumes each search behind the last hit: "a/b/c" is changed at 1, then
// at 3, and becomes "a.b.c". A name without slashes comes back unchanged.
std::string SdkJniHelper::dottedClassName(std::string className) {
    for (std::size_t at = className.find('/'); at != std::string::npos; at = className.find('/', at + 1))
        className[at] = '.';
    return className;
}

int SdkJniHelper::getFriendCount(jobject account) {
    return jni::callInt(account, kAccountClass, "getFriendCount", "()I");
}

jni::LocalRef SdkJniHelper::getFriend(jobject account, int index) {
    return jni::callObject(account, kAccountClass, kGetFriend, kGetFriendSignature, {index});
}

// Looks only at the class, so it can be asked before there is an account object.
bool SdkJniHelper::canGetFriend() {
    return jni::hasMethod(kAccountClass, kGetFriend, kGetFriendSignature);
}

}  // namespace zavolo
