#pragma once

#include <jni.h>

#include "platform/GamePlugin.h"

namespace zavolo {

// The plug-in over the Java class "com/qz/GamePlugin": the Java plug-in's one object is looked up once, here, and
// kept for the life of the process. Each call finds its method and its JNI environment anew, on the calling thread.
class GamePluginAndroid : public GamePlugin {
public:
    static constexpr const char* kClass = "com/qz/GamePlugin";

    GamePluginAndroid();

    int getVersionCode() override;
    std::string getGameEdition() override;
    std::string getVersionName() override;

private:
    jobject m_javaObject = nullptr;
};

}  // namespace zavolo
