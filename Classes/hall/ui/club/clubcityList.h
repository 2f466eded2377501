#pragma once

#include <functional>

#include "core/view/ViewBase.h"

namespace engine {
class ScrollView;
}  // namespace engine

namespace zavolo {

// The scrolling list of provinces, from the city store, under the headers "Popular" (with no places under it, as
// the server names none) and "Provinces". A tap on a province hands its region code to the handler, unless the
// finger was scrolling. Built once. GL thread only.
class clubcityList : public ViewBase {
public:
    static constexpr const char* kLayout = "res/clubcityLayer.csb";
    static constexpr const char* kHeaderLayout = "res/signItem.csb";
    static constexpr const char* kRowLayout = "res/clubcityItem.csb";

    using Handler = std::function<void(const char* code)>;

    static clubcityList* create(Size size);

    ~clubcityList() override;

    virtual bool initWithSize(Size size);

    void addTouchCityItemHandle(Handler handler) { m_handler = std::move(handler); }
    ScrollView* scroll() const { return m_scroll; }

private:
    void initCityList();
    float addHeader(const char* textKey, float cursor);
    void onClickCityItem(const char* code);

    ScrollView* m_scroll = nullptr;
    Handler m_handler;
};

}  // namespace zavolo
