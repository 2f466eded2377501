#include "platform/GamePluginAndroid.h"

#include "engine/io/Files.h"
#include "platform/JavaExport.h"

namespace zavolo {
namespace {

constexpr const char* kVoidToString = "()Ljava/lang/String;";

}  // namespace

GamePluginAndroid::GamePluginAndroid() : m_javaObject(javaSingleton(kClass, "()Lcom/qz/GamePlugin;")) {}

int GamePluginAndroid::getVersionCode() {
    constexpr const char* kMethod = "getVersionCode";
    if (!m_javaObject || !jni::hasMethod(kClass, kMethod, "()I"))
        return -1;
    return jni::callInt(m_javaObject, kClass, kMethod, "()I");
}

std::string GamePluginAndroid::getGameEdition() {
    return jni::callString(m_javaObject, kClass, "getGameEdition", kVoidToString);
}

std::string GamePluginAndroid::getVersionName() {
    return jni::callString(m_javaObject, kClass, "getVersionName", kVoidToString);
}

}  // namespace zavolo

// Where the desktop's device services keep their files: the engine's writable folder. Any Java thread.
extern "C" JNIEXPORT jstring JNICALL Java_com_zavolo_host_Device_writablePath(JNIEnv* env, jclass) {
    jstring path = nullptr;
    zavolo::runJavaExport("Device::writablePath",
                          [&] { path = engine::jni::newString(env, engine::files().writablePath()); });
    return path;
}
