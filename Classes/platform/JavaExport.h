#pragma once

#include <exception>

#include "core/VxRunLoop.h"
#include "core/Zavolo.h"
#include "engine/jni/Jni.h"

namespace zavolo {

namespace jni = engine::jni;

// Runs the body of a function that Java calls, so that no C++ exception crosses into Java: one that escapes is
// logged under the export's name. Any thread.
template <class Body>
void runJavaExport(const char* name, Body body) {
    try {
        body();
    } catch (const std::exception& error) {
        logError("{}: {}", name, error.what());
    } catch (...) {
        logError("{}: failed", name);
    }
}

// Runs the body of a function that Java calls to report a result, which `post` hands to the GL thread for the next
// frame. Before the program has made its run loop, and after the engine has stopped, no frame is coming: the report
// is dropped, and logged, without touching a bridge. Any thread.
template <class MakeTask>
void postJavaReport(const char* name, MakeTask makeTask) {
    runJavaExport(name, [&] {
        VxRunLoop* loop = VxRunLoop::running();
        if (!loop) {
            logWarning("{}: the program is not running; the report is dropped", name);
            return;
        }
        loop->addObserver(makeTask());
    });
}

// A Java singleton's one object, from its class's static "getInstance" with `signature`, as a global reference kept
// for the life of the process; null with no JVM or when the class or method is missing.
inline jobject javaSingleton(const char* className, const char* signature) {
    const jni::LocalRef local = jni::callStaticObject(className, "getInstance", signature);
    return jni::newGlobalRef(local.get());
}

}  // namespace zavolo
