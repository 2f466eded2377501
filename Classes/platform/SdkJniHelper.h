#pragma once

#include <string>

#include "platform/JavaExport.h"

namespace zavolo {

// The JNI calls that reach the Java SDK centre and the SDK objects it hands out. An SDK object is a local reference
// that the caller's scope frees; `className` names the Java class on which a method is looked up before it is invoked
// on the object. A null object, a missing class or method and a Java exception make a call do nothing and answer its
// neutral value; null texts pass as null Java strings. On the calling thread, in practice the GL thread.
class SdkJniHelper {
public:
    static constexpr const char* kCenterClass = "com/lib/x/SDKCenter";
    static constexpr const char* kSdkClass = "com/lib/x/ISDK";
    static constexpr const char* kAccountClass = "com/lib/x/AccountSDK";
    static constexpr const char* kFriendClass = "com/lib/x/AccountSDK$Friend";

    static jni::LocalRef getAccount();
    static jni::LocalRef getPurchase();
    static jni::LocalRef getShare();
    static jni::LocalRef getInvite();
    static jni::LocalRef getAppsFlyer();
    static jni::LocalRef getAnalysis();

    static bool isDefault(jobject sdk);
    static void prepareSDK(jobject sdk);

    // A method that takes one String and returns nothing, and one that takes nothing and returns a String.
    static void setXXXWithString(jobject sdk, const char* className, const char* method, const char* value);
    static std::string getXXXReturnString(jobject sdk, const char* className, const char* method);

    static void setOtherInfo(jobject sdk, const char* className, const char* key, const char* value);
    static std::string getOtherInfo(jobject sdk, const char* className, const char* key);

    // The generic way to call a named SDK function with named string parameters: begin, add each, call, end.
    static void callFuntionBegin(jobject sdk, const char* className);
    static void addFunctionParam(jobject sdk, const char* className, const char* name, const char* value);
    static void callFunction(jobject sdk, const char* className, const char* name);
    static void callFunctionEnd(jobject sdk, const char* className);

    // Calls the SDK centre's static `staticMethod` with the class name written with dots.
    static void setDefaultXXXSDKByClassName(const char* staticMethod, const char* className);
    // "com/lib/x/AccountSDK" as "com.lib.x.AccountSDK".
    static std::string dottedClassName(std::string className);

    static int getFriendCount(jobject account);
    static jni::LocalRef getFriend(jobject account, int index);
    // Whether the account SDK class can hand out friends at all.
    static bool canGetFriend();
};

}  // namespace zavolo
