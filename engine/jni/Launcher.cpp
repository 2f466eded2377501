// The native side of com.zavolo.host.Launcher, which runs the client on the desktop: it starts the engine and the
// program, runs one frame per call and stops them again. Every call comes on the one Java thread that runs the
// frame loop, which is the GL thread from start() on; the program's Application lives here between start and stop.

#include <jni.h>

#include <exception>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

std::unique_ptr<engine::Application> application;

// The launcher hands texts over as UTF-8 bytes, which need no conversion, whatever they hold.
std::string utf8(JNIEnv* env, jbyteArray bytes) {
    std::string text(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
    return text;
}

// Runs `body`, turning an escaping exception into a log line and `failed`, since it must not cross into Java.
template <class Body>
auto guarded(const char* call, auto failed, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& error) {
        engine::logError("launcher: {} failed: {}", call, error.what());
    } catch (...) {
        engine::logError("launcher: {} failed", call);
    }
    return failed;
}

bool launch(engine::LaunchOptions options) {
    engine::start(std::move(options));
    application = engine::createApplication();
    return application && application->didLaunch();
}

bool runFrame(float elapsed) {
    const engine::window::Events events = engine::window::poll();
    if (events.wentToBackground)
        application->didEnterBackground();
    if (events.cameToForeground)
        application->willEnterForeground();
    if (events.quit || engine::quitRequest())
        return false;
    engine::step(elapsed);
    engine::window::present();
    engine::endFrame();
    return !engine::quitRequest();
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_zavolo_host_Launcher_start(JNIEnv* env, jclass, jbyteArray packageFolder,
                                                               jbyteArray overlayFolder, jbyteArray dataFolder,
                                                               jbyteArray locale, jboolean offscreen) {
    return guarded("start", false, [&] {
        return launch({.packageFolder = utf8(env, packageFolder),
                       .overlayFolder = utf8(env, overlayFolder),
                       .dataFolder = utf8(env, dataFolder),
                       .locale = utf8(env, locale),
                       .headless = offscreen == JNI_TRUE});
    });
}

JNIEXPORT jboolean JNICALL Java_com_zavolo_host_Launcher_frame(JNIEnv*, jclass, jfloat elapsed) {
    return guarded("frame", false, [&] { return runFrame(elapsed); });
}

JNIEXPORT jfloat JNICALL Java_com_zavolo_host_Launcher_frameInterval(JNIEnv*, jclass) {
    return guarded("frameInterval", 1.0F / 60, [] { return engine::director().frameInterval(); });
}

// The exit status that the program asked for, 0 when it asked for none; answered before stop(), which forgets it.
JNIEXPORT jint JNICALL Java_com_zavolo_host_Launcher_exitStatus(JNIEnv*, jclass) {
    return guarded("exitStatus", 0, [] { return engine::quitRequest().value_or(0); });
}

JNIEXPORT void JNICALL Java_com_zavolo_host_Launcher_stop(JNIEnv*, jclass) {
    guarded("stop", 0, [] {
        application.reset();
        engine::stop();
        return 0;
    });
}

}  // extern "C"
