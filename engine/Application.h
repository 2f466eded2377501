#pragma once

#include <memory>
#include <string>

namespace engine {

// The bits that the window's GL context should have.
struct GlContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
};

// The program, as the engine sees it. Every call comes on the GL thread.
class Application {
public:
    virtual ~Application() = default;

    // Asked before the window is made.
    virtual GlContextAttributes glContextAttributes() const { return {}; }
    // Sets the program up and shows its first scene; false ends the run.
    virtual bool didLaunch() = 0;
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
};

// The start-up hook, defined by the program and called once the Java side has loaded the library.
std::unique_ptr<Application> createApplication();

// Defined by the program: called from JNI_OnLoad, on the loading thread, once the JVM is known to engine::jni.
void libraryLoaded();

// The device's language: 0 English, 1 Chinese, 2 to 18 further languages. An unknown locale counts as English.
int deviceLanguage();

// Opens an http or https address in the user's browser, never through a shell. False for anything else.
bool openUrl(const std::string& url);

}  // namespace engine
