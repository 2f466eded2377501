#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/VxRunLoopObserver.h"

namespace zavolo {

// The device bridge for what the device tells about this build (its edition, which the web requests send, and its
// version) and for the soft keyboard: the device reports the keyboard shown or hidden with its height, and the
// report goes to the one-shot callback when one is set, else to the keyed callback of the text field being edited.
// This base answers neutrally; GamePluginAndroid speaks to the Java plug-in. One instance, made on first use from any
// thread and kept until the engine stops; everything else on the GL thread.
class GamePlugin {
public:
    using OnetimeCallback = std::function<void(bool visible, int keyHeight)>;
    using KeyedCallback = std::function<void(bool visible, int keyHeight, std::string key)>;

    static GamePlugin* getInstance();

    GamePlugin(const GamePlugin&) = delete;
    GamePlugin& operator=(const GamePlugin&) = delete;
    virtual ~GamePlugin() = default;

    // Does nothing; start-up calls it.
    virtual void prepare();
    // -1 when the device cannot tell.
    virtual int getVersionCode();
    // "" when the device names none.
    virtual std::string getGameEdition();
    virtual std::string getVersionName();

    // The callback that hears every report until the first "hidden" one, in place of the keyed callbacks.
    void addBoardCallBackByOnetime(const OnetimeCallback& callback);
    void cleanBoardCallBackByOnetime();
    // A text field's callback under a fixed key; replaces one already under that key.
    void addBoardCallBack(const char* key, const KeyedCallback& callback);
    void removeBoardCallBack(const char* key);
    // The key whose callback hears the next reports.
    void setCurrentBoardKey(const char* key);

    // Delivers one keyboard report.
    void didSoftKeyBoardVisibleFinish(bool visible, int keyHeight);
    // Whether a report tells of a keyboard over the screen's lower part, which a form moves out of the way of. One
    // shown with no height covers nothing: a form stays where it rests, as for a hidden one.
    static bool covers(bool visible, int keyHeight) { return visible && keyHeight > 0; }

protected:
    GamePlugin() = default;

private:
    std::string m_currentBoardKey;
    OnetimeCallback m_onetimeBoardCallBack;
    std::map<std::string, KeyedCallback> m_boardCallBacks;
};

// A keyboard report from Java, on its way to the GL thread.
class GamePluginRunLoopParams : public VxRunLoopObserver {
public:
    static constexpr const char* kMethod = "didSoftKeyBoardVisibleFinish";

    GamePluginRunLoopParams(GamePlugin* plugin, bool visible, int keyHeight)
        : m_plugin(plugin), m_visible(visible), m_keyHeight(keyHeight) {}
    void operate() override;

private:
    std::string m_method = kMethod;
    GamePlugin* m_plugin;
    bool m_visible;
    int m_keyHeight;
};

}  // namespace zavolo
