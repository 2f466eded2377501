// The native side of com.zavolo.host.Device, through which the desktop's device services (the Java classes that stand
// for a phone's account, contacts, pictures, recorder and keyboard) reach the engine: its writable folder, its
// settings, whether a text field wants the keyboard, and its log.

#include <jni.h>

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/jni/Jni.h"

namespace {

// Runs `body`, so that no C++ exception crosses into Java; one that escapes is logged.
template <class Body>
auto guarded(const char* call, auto failed, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& error) {
        engine::logError("device: {} failed: {}", call, error.what());
    } catch (...) {
        engine::logError("device: {} failed", call);
    }
    return failed;
}

}  // namespace

extern "C" {

// The engine's writable folder, ending in "/". Any thread, once the engine has started.
JNIEXPORT jstring JNICALL Java_com_zavolo_host_Device_writablePath(JNIEnv* env, jclass) {
    return guarded("writablePath", static_cast<jstring>(nullptr),
                   [&] { return engine::jni::newString(env, engine::files().writablePath()); });
}

// A setting's value, "" when it has none. GL thread.
JNIEXPORT jstring JNICALL Java_com_zavolo_host_Device_setting(JNIEnv* env, jclass, jstring key) {
    return guarded("setting", static_cast<jstring>(nullptr), [&] {
        return engine::jni::newString(env, engine::settings().string(engine::jni::toUtf8(env, key)));
    });
}

// Whether a text field has the keyboard, so that a phone would show its soft keyboard. GL thread.
JNIEXPORT jboolean JNICALL Java_com_zavolo_host_Device_keyboardWanted(JNIEnv*, jclass) {
    return guarded("keyboardWanted", JNI_FALSE,
                   [] { return engine::input::isKeyboardWanted() ? JNI_TRUE : JNI_FALSE; });
}

// One line of the device services in the engine's log: level 0 info, 1 warning, 2 error. Any thread.
JNIEXPORT void JNICALL Java_com_zavolo_host_Device_log(JNIEnv* env, jclass, jint level, jstring line) {
    guarded("log", 0, [&] {
        const std::string text = engine::jni::toUtf8(env, line);
        if (level >= 2)
            engine::logError("{}", text);
        else if (level == 1)
            engine::logWarning("{}", text);
        else
            engine::logInfo("{}", text);
        return 0;
    });
}

}  // extern "C"
