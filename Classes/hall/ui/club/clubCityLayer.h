#pragma once

#include <functional>

#include "core/view/ViewBase.h"

namespace zavolo {

class clubcityList;

// The area picker: a full-screen overlay with its title bar, a "Cancel" at the left and the list of provinces. A
// chosen province's region code goes to the result callback, once, and the overlay then removes itself, as it does
// on cancel, which calls nothing. Its opener adds it as a child of its own screen. GL thread only.
class clubCityLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/clubcitySelectLayer.csb";

    using Result = std::function<void(const char* code)>;

    // Null without a callback.
    static clubCityLayer* create(Result result);

    ~clubCityLayer() override;

    virtual bool initWithCallBack(Result result);

    clubcityList* list() const { return m_list; }

private:
    void cityItemClickCallBack(const char* code);
    void returnToBack();

    Result m_result;
    clubcityList* m_list = nullptr;
};

}  // namespace zavolo
