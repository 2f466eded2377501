#include "platform/GamePluginAndroid.h"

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
