#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// A horizontal slider: a track, the part of it up to the thumb drawn as progress, and a thumb. Its percent is a
// whole number from 0 to the maximum. A touch anywhere on it moves the thumb under the finger at once, at "down",
// and it follows the finger while it moves, until a scroll view around it takes the touch over; each change of
// percent tells the percent handler. setPercent fires nothing.
class Slider : public Widget {
public:
    struct Pictures {
        std::string_view track;
        std::string_view progress;
        std::string_view thumb;
        std::string_view thumbPressed;
        std::string_view thumbDisabled;
    };

    Slider();
    explicit Slider(const Pictures& pictures);
    // Copies looks and state; the handler stays with the original.
    Slider(const Slider& other);
    Node* clone() const override { return cloneOf(*this); }

    void setPictures(const Pictures& pictures);
    void setNineSliced(bool nineSliced);
    void setInsets(const Insets& insets);

    int percent() const { return m_percent; }
    void setPercent(int percent);
    int maxPercent() const { return m_maxPercent; }
    void setMaxPercent(int maxPercent);
    void onPercentChanged(std::function<void(int percent)> handler) { m_percentHandler = std::move(handler); }

    void setContentSize(Size size) override;
    // The thumb sticks out of the track; touches on it count.
    bool hitTest(Vec2 world) const override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    void follow(Vec2 world);
    float thumbHalfHeight() const;

    Picture m_track;
    Picture m_progress;
    Picture m_thumb;
    Picture m_thumbPressed;
    Picture m_thumbDisabled;
    int m_percent = 0;
    int m_maxPercent = 100;
    bool m_fixedSize = false;
    std::function<void(int)> m_percentHandler;
};

}  // namespace engine
