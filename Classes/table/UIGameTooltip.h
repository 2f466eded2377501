#pragma once

#include <string>

#include "core/view/UIBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace zavolo {

// Shows one short message over the table for three seconds; a new one replaces it and starts the three seconds again.
// GL thread only.
class UIGameTooltip : public UIBase {
public:
    static constexpr const char* kHideKey = "GameTooltipTimeHide";
    static constexpr float kSeconds = 3.0F;

    static UIGameTooltip* create(Layout* layout);

    void addTooltip(const std::string& text);

protected:
    void delayInit() override;
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    Text* m_content = nullptr;
};

}  // namespace zavolo
