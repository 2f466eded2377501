#pragma once

#include <functional>
#include <string>

namespace zavolo {

// The device bridge that start-up prepares: what the device tells about this build, such as its edition, which the
// web requests send, and the soft keyboard, which the device reports shown or hidden with its height. This is the
// bridge as the program sees it; a device's own bridge derives from it and speaks to the Java side's plug-in. One
// instance, made on the first call and kept until the process ends. GL thread.
class GamePlugin {
public:
    using OnetimeCallback = std::function<void(bool visible, int keyHeight)>;

    static GamePlugin* getInstance();

    GamePlugin(const GamePlugin&) = delete;
    GamePlugin& operator=(const GamePlugin&) = delete;
    virtual ~GamePlugin() = default;

    // Gets the bridge ready, once, at launch.
    virtual void prepare();

    // The build's edition; "" when the device names none.
    virtual std::string getGameEdition() const;
    // The build's version name, which the login view compares with the newest one; "" when the device names none.
    virtual std::string getVersionName() const;

    // The callback that hears every keyboard report until the first "hidden" one.
    void addBoardCallBackByOnetime(const OnetimeCallback& callback);
    void cleanBoardCallBackByOnetime();
    // Delivers one keyboard report.
    void didSoftKeyBoardVisibleFinish(bool visible, int keyHeight);

protected:
    GamePlugin() = default;

private:
    OnetimeCallback m_onetimeBoardCallBack;
};

}  // namespace zavolo
