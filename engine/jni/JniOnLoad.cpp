#include "engine/Application.h"
#include "engine/jni/Jni.h"

// The library's entry from Java. It lives apart from the rest of the JNI access, so that programs which never load
// from Java (the tests) need not define the program's start-up hook; the library keeps it with --undefined.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    engine::libraryLoaded();
    return JNI_VERSION_1_6;
}
