/*
 * Keeps one JVM for the whole test process and decides which tests can reach it. The first
 * startJavaHost() creates it and binds the program's native functions to their Java classes. After
 * each test a listener takes it out of reach, and the next startJavaHost() puts the same one back.
 * JavaTest does this in its constructor, before the members of a derived fixture are made.
 */
#include "tests/platform/JavaHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/jni/Jni.h"
#include "platform/SdkJniHelper.h"

// The program's native methods, as the library exports them.
extern "C" {
// Each declaration has its partner in programNatives(), where the Java signature is spelled out.
// The second parameter is a jclass for a static Java method and a jobject for an instance method.
jstring Java_com_zavolo_host_Device_writablePath(JNIEnv*, jclass);
jstring Java_com_zavolo_host_Device_setting(JNIEnv*, jclass, jstring);
jboolean Java_com_zavolo_host_Device_keyboardWanted(JNIEnv*, jclass);
void Java_com_zavolo_host_Device_log(JNIEnv*, jclass, jint, jstring);
void Java_com_lib_x_AccountSDK_didLoginFinished(JNIEnv*, jobject, jstring);
void Java_com_lib_x_AccountSDK_didLogoutFinished(JNIEnv*, jobject, jint);
void Java_com_lib_x_AccountSDK_didLoginCancel(JNIEnv*, jobject);
void Java_com_lib_x_PurchaseSDK_didPurchaseFinish(JNIEnv*, jobject, jstring);
void Java_com_lib_x_PurchaseSDK_didPruchaseCancel(JNIEnv*, jobject);
void Java_com_qz_GamePlugin_didSoftKeyBoardVisibleFinish(JNIEnv*, jobject, jboolean, jint);
void Java_com_qz_lib_contact_ContactList_didLoadContactFinish(JNIEnv*, jobject);
void Java_com_qz_lib_photo_VxPhotoView_didPhotoEditFinish(JNIEnv*, jobject, jboolean, jstring);
void Java_com_vemlo_recorder_SpeexControl_noticeBeginStartRecord(JNIEnv*, jobject);
void Java_com_vemlo_recorder_SpeexControl_noticeBeginPlayRecord(JNIEnv*, jobject);
void Java_com_vemlo_recorder_SpeexControl_noticeRecordFinish(JNIEnv*, jobject, jstring);
jbyteArray Java_com_vemlo_recorder_SpeexCodec_encode(JNIEnv*, jclass, jshortArray, jint);
jshortArray Java_com_vemlo_recorder_SpeexCodec_decode(JNIEnv*, jclass, jbyteArray);
void Java_com_lib_sdk_firebase_MyFirebaseInstanceIDService_noticeFireBaseInstanceIDService(JNIEnv*, jobject, jstring);
}

namespace zavolo {
namespace {

namespace jni = engine::jni;

// The native methods of one Java class, whose name is written with slashes, as JNI wants it. The
// entries hold bare pointers, so names and signatures have to be literals or live as long.
struct Natives {
    const char* className;
    std::vector<JNINativeMethod> methods;
};

template <class Function>
JNINativeMethod native(const char* name, const char* signature, Function* function) {
    // JNINativeMethod has non-const text fields and an untyped function pointer, hence the casts.
    // They also hide a mismatch from the compiler: "(ZI)V" has to go with a function that takes a
    // jboolean and a jint after its first two parameters.
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

std::vector<Natives> programNatives() {
    constexpr const char* kText = "(Ljava/lang/String;)V";
    return {
        {"com/zavolo/host/Device",
         {native("writablePath", "()Ljava/lang/String;", Java_com_zavolo_host_Device_writablePath),
          native("setting", "(Ljava/lang/String;)Ljava/lang/String;", Java_com_zavolo_host_Device_setting),
          native("keyboardWanted", "()Z", Java_com_zavolo_host_Device_keyboardWanted),
          native("log", "(ILjava/lang/String;)V", Java_com_zavolo_host_Device_log)}},
        {"com/lib/x/AccountSDK",
         {native("didLoginFinished", kText, Java_com_lib_x_AccountSDK_didLoginFinished),
          native("didLogoutFinished", "(I)V", Java_com_lib_x_AccountSDK_didLogoutFinished),
          native("didLoginCancel", "()V", Java_com_lib_x_AccountSDK_didLoginCancel)}},
        {"com/lib/x/PurchaseSDK",
         {native("didPurchaseFinish", kText, Java_com_lib_x_PurchaseSDK_didPurchaseFinish),
          native("didPruchaseCancel", "()V", Java_com_lib_x_PurchaseSDK_didPruchaseCancel)}},
        {"com/qz/GamePlugin",
         {native("didSoftKeyBoardVisibleFinish", "(ZI)V", Java_com_qz_GamePlugin_didSoftKeyBoardVisibleFinish)}},
        {"com/qz/lib/contact/ContactList",
         {native("didLoadContactFinish", "()V", Java_com_qz_lib_contact_ContactList_didLoadContactFinish)}},
        {"com/qz/lib/photo/VxPhotoView",
         {native("didPhotoEditFinish", "(ZLjava/lang/String;)V",
                 Java_com_qz_lib_photo_VxPhotoView_didPhotoEditFinish)}},
        {"com/vemlo/recorder/SpeexControl",
         {native("noticeBeginStartRecord", "()V", Java_com_vemlo_recorder_SpeexControl_noticeBeginStartRecord),
          native("noticeBeginPlayRecord", "()V", Java_com_vemlo_recorder_SpeexControl_noticeBeginPlayRecord),
          native("noticeRecordFinish", kText, Java_com_vemlo_recorder_SpeexControl_noticeRecordFinish)}},
        {"com/vemlo/recorder/SpeexCodec",
         {native("encode", "([SI)[B", Java_com_vemlo_recorder_SpeexCodec_encode),
          native("decode", "([B)[S", Java_com_vemlo_recorder_SpeexCodec_decode)}},
        {"com/lib/sdk/firebase/MyFirebaseInstanceIDService",
         {native("noticeFireBaseInstanceIDService", kText,
                 Java_com_lib_sdk_firebase_MyFirebaseInstanceIDService_noticeFireBaseInstanceIDService)}},
    };
}

// The process's JVM: one may be made in a process, and it is never destroyed.
JavaVM*& processVm() {
    // Null until createJvm() has made the VM. It is kept here because the pointer given to
    // jni::setJavaVM is cleared after each test.
    static JavaVM* vm = nullptr;
    return vm;
}

bool createJvm() {
    // A named, writable string, because the option takes a char* into it that must stay valid
    // until the VM is created.
    std::string classPath = std::string("-Djava.class.path=") + ZAVOLO_HOST_JAR + ":" + ZAVOLO_PLATFORM_TEST_CLASSES;
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Djava.awt.headless=true"), nullptr}};
    // JNI_FALSE means that an option the VM does not know makes the start fail and is not passed
    // over.
    JavaVMInitArgs arguments{JNI_VERSION_10, std::size(options), options, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
        return false;
    processVm() = vm;
    // Must come before the registration, which is given no environment and has to reach the VM by
    // itself.
    jni::setJavaVM(vm);
    // The first class that cannot be bound ends the start, and startJavaHost() then reports a
    // failure to each test that calls it.
    for (const Natives& natives : programNatives())
        if (!jni::registerNatives(natives.className, natives.methods))
            return false;
    return true;
}

// Only the tests of the Java host reach the JVM: once a test has ended, its engine with it, the VM is out of reach
// again, so that a test without one runs as in a process that never made it, whatever ran before.
class JavaOutOfReachAfterEachTest : public testing::EmptyTestEventListener {
    // GoogleTest sends this event after the fixture has been destroyed, so destructors can still
    // call Java.
    void OnTestEnd(const testing::TestInfo& /*test*/) override { jni::setJavaVM(nullptr); }
};

// Only the initialiser matters: it runs before main() and so before the first test. GoogleTest
// takes ownership of the appended listener.
[[maybe_unused]] const bool kListening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new JavaOutOfReachAfterEachTest);
    return true;
}();

}  // namespace

void startJavaHost() {
    // The static runs createJvm() once and keeps its result, so a failed start is not tried again.
    static const bool started = createJvm();
    // ADD_FAILURE also works in a constructor, where the ASSERT macros cannot be used because they
    // return.
    if (!started)
        ADD_FAILURE() << "the JVM could not start with the host's classes";
    else if (!jni::isAvailable())
        jni::setJavaVM(processVm());
}

JavaTest::JavaTest() {
    // Comes first, since the account SDK below is set by a call into Java.
    startJavaHost();
    // The JVM outlives the test before: its account SDK is the launcher's own again, as in a process just started.
    SdkJniHelper::setDefaultXXXSDKByClassName("setDefaultAccountSDKByClassName", "com/lib/x/AccountSDK");
    // Called only so that the run loop exists before a bridge is made.
    VxRunLoop::getInstance();
}

jobject javaSingletonOf(const char* className, const char* signature) {
    // A local reference is good only on this thread and for a limited time. The global one may be
    // kept, and it is for the caller to delete.
    const jni::LocalRef local = jni::callStaticObject(className, "getInstance", signature);
    return jni::newGlobalRef(local.get());
}

void writeFile(const std::string& path, std::string_view content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream is closed at the end of the statement, so the content can be read back as
    // soon as this returns. Earlier content is replaced, and binary mode leaves line ends as they
    // are.
    std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // From a file that cannot be opened nothing is inserted, so a missing file and an empty one
    // both give an empty string.
    content << file.rdbuf();
    return content.str();
}

}  // namespace zavolo
