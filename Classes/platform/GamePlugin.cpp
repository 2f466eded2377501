#include "platform/GamePlugin.h"

#include "core/VxRunLoop.h"
#include "engine/base/Services.h"
#include "platform/GamePluginAndroid.h"
#include "platform/JavaExport.h"

namespace zavolo {

GamePlugin* GamePlugin::getInstance() {
    return &Services::get<GamePlugin>([] { return new GamePluginAndroid; });
}

void GamePlugin::prepare() {}

int GamePlugin::getVersionCode() {
    return 0;
}

std::string GamePlugin::getGameEdition() {
    return "";
}

std::string GamePlugin::getVersionName() {
    return "";
}

void GamePlugin::addBoardCallBackByOnetime(const OnetimeCallback& callback) {
    m_onetimeBoardCallBack = callback;
}

void GamePlugin::cleanBoardCallBackByOnetime() {
    m_onetimeBoardCallBack = nullptr;
}

void GamePlugin::addBoardCallBack(const char* key, const KeyedCallback& callback) {
    if (key)
        m_boardCallBacks[key] = callback;
}

void GamePlugin::removeBoardCallBack(const char* key) {
    if (key)
        m_boardCallBacks.erase(key);
}

void GamePlugin::setCurrentBoardKey(const char* key) {
    m_currentBoardKey = key ? key : "";
}

void GamePlugin::didSoftKeyBoardVisibleFinish(bool visible, int keyHeight) {
    if (m_onetimeBoardCallBack) {
        // Held through the call, which may replace or clear it.
        const OnetimeCallback callback = m_onetimeBoardCallBack;
        callback(visible, keyHeight);
        if (!visible)
            m_onetimeBoardCallBack = nullptr;
        return;
    }
    const auto found = m_boardCallBacks.find(m_currentBoardKey);
    if (found == m_boardCallBacks.end() || !found->second)
        return;
    const KeyedCallback callback = found->second;
    callback(visible, keyHeight, m_currentBoardKey);
}

void GamePluginRunLoopParams::operate() {
    if (m_method == kMethod)
        m_plugin->didSoftKeyBoardVisibleFinish(m_visible, m_keyHeight);
}

}  // namespace zavolo

extern "C" JNIEXPORT void JNICALL Java_com_qz_GamePlugin_didSoftKeyBoardVisibleFinish(JNIEnv*, jobject,
                                                                                      jboolean visible,
                                                                                      jint keyHeight) {
    zavolo::postJavaReport("GamePlugin::didSoftKeyBoardVisibleFinish", [&] {
        return new zavolo::GamePluginRunLoopParams(zavolo::GamePlugin::getInstance(), visible == JNI_TRUE,
                                                   static_cast<int>(keyHeight));
    });
}
