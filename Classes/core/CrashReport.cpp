/*
 * Ties the crash handler to the settings, the log and the Java side. install() registers
 * onMinidumpWritten() as the callback; applySettings() later moves the dump folder, and does
 * nothing when no handler went in.
 */
#include "core/CrashReport.h"

#include <dlfcn.h>

#include <string>

#include "core/CrashHandler.h"
#include "core/Zavolo.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/jni/Jni.h"

namespace zavolo {
namespace {

// What libjsig, the JVM's signal-chaining library, adds to the process.
constexpr const char* kSignalChainingSymbol = "JVM_get_signal_action";

// Looks the symbol up among the libraries already in the process and loads none, so a null means
// that libjsig is not there.
bool jvmSharesSignals() {
    return dlsym(RTLD_DEFAULT, kSignalChainingSymbol) != nullptr;
}

}  // namespace

void CrashReport::install() {
    if (jni::isAvailable() && !jvmSharesSignals()) {
        logWarning("crash: no crash dumps in this run: the JVM shares its signals only with libjsig.so preloaded");
        return;
    }
    if (!CrashHandler::install(kDefaultDumpFolder, onMinidumpWritten, nullptr))
        logWarning("crash: the crash handler could not be installed");
}

void CrashReport::applySettings() {
    if (!CrashHandler::isInstalled())
        return;
    std::string folder = settings().string(kDumpFolderSetting, kDefaultDumpFolder);
    // An empty setting stays empty here; setDumpFolder() then refuses it and the folder before
    // stays in force.
    if (!folder.empty() && folder.front() != '/')
        folder = files().writablePath() + folder;
    if (!CrashHandler::setDumpFolder(folder))
        logWarning("crash: \"{}\" cannot hold crash dumps; they go to {}", folder, CrashHandler::dumpFolder());
}

bool CrashReport::onMinidumpWritten(const char* /*dumpPath*/, void* /*context*/, bool succeeded) {
    jni::callStaticVoid("com/Tool", "autoSendLog", "()V");
    // True ends the handling here; after an incomplete dump, false lets the handler pass the
    // signal on to the earlier one.
    return succeeded;
}

}  // namespace zavolo

// The Java side's com.Tool asks where the dumps are.
extern "C" JNIEXPORT jstring JNICALL Java_com_Tool_dumpFolder(JNIEnv* env, jclass) {
    return engine::jni::newString(env, zavolo::CrashHandler::dumpFolder());
}
