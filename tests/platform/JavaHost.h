#pragma once

#include <jni.h>

#include <string>

namespace zavolo {

// The desktop's Java device services in a JVM of the test's process, as the launcher runs them: the classes come from
// the launcher's jar (and the tests' own from beside it), each native method is bound to the program's function of
// its name, and every JNI call is checked (-Xcheck:jni), so that the JVM's warning on a faulty call fails the test.
// Started once for the process, and in reach only of the test that starts it: any other test runs with no JVM at all.
void startJavaHost();

// The Java object that the static "getInstance" of `className` returns, as a global reference; null when there is none.
jobject javaSingletonOf(const char* className, const char* signature);

// Writes `content` to `path`, making its folder.
void writeFile(const std::string& path, std::string_view content);
std::string readFile(const std::string& path);

}  // namespace zavolo

#include "core/VxRunLoop.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

// A test with the Java host running beside the engine, and the run loop made, as the program makes it at launch,
// before the bridges, which meet the JVM when they are made.
class JavaTest : public EngineTest {
protected:
    JavaTest();
};

}  // namespace zavolo
