#include "platform/GamePlugin.h"

namespace zavolo {

GamePlugin* GamePlugin::getInstance() {
    // Made on first use, and thread-safe so, since the Java side's threads may ask as well.
    static GamePlugin instance;
    return &instance;
}

void GamePlugin::prepare() {}

std::string GamePlugin::getGameEdition() const {
    return "";
}

std::string GamePlugin::getVersionName() const {
    return "";
}

void GamePlugin::addBoardCallBackByOnetime(const OnetimeCallback& callback) {
    m_onetimeBoardCallBack = callback;
}

void GamePlugin::cleanBoardCallBackByOnetime() {
    m_onetimeBoardCallBack = nullptr;
}

void GamePlugin::didSoftKeyBoardVisibleFinish(bool visible, int keyHeight) {
    if (!m_onetimeBoardCallBack)
        return;
    // Held through the call, which may replace or clear it.
    const OnetimeCallback callback = m_onetimeBoardCallBack;
    callback(visible, keyHeight);
    if (!visible)
        m_onetimeBoardCallBack = nullptr;
}

}  // namespace zavolo
