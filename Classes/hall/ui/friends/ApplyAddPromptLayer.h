#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

// The small prompt that says a request went out: whose, and what happened. A second after it was made it calls its
// close handler, whose owner removes it; it never removes itself. GL thread only.
class ApplyAddPromptLayer : public Layer {
public:
    static constexpr const char* kLayout = "res/ApplyAddPromptLayer.csb";
    static constexpr float kCloseSeconds = 1;

    static ApplyAddPromptLayer* create();

    bool init() override;
    // The icon is taken and not shown; the prompt is a line of text under the name.
    void initPromptInfo(const char* icon, const char* name, const char* prompt);
    void addPromptCloseHandle(std::function<void()> onClose) { m_onClose = std::move(onClose); }

private:
    void closeView();

    Node* m_root = nullptr;
    std::function<void()> m_onClose;
};

}  // namespace zavolo
