#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

// The small menu that the my-clubs screen drops from its bar: create a club, or find one to join, over a dimmed
// screen whose tap closes it. Its owner adds it and removes it in the close callback, which each choice runs first.
// GL thread only.
class ClubFunLayer : public Layer {
public:
    static constexpr const char* kLayout = "res/clubFun.csb";
    static constexpr float kSeconds = 0.35F;

    static ClubFunLayer* create(std::function<void()> onClose);

    ClubFunLayer() = default;
    ~ClubFunLayer() override;

    virtual bool initWithTarget(std::function<void()> onClose);

private:
    void onClickCreateClub();
    void onClickIntoClub();
    void onClickBack();
    void openAfterClosing(const char* view);

    std::function<void()> m_onClose;
};

}  // namespace zavolo
