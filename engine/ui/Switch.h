#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// An on/off control: a track (one picture for on, one for off) with a thumb that slides to the side it stands
// for. The track keeps its own size, centred; a larger size makes a larger target around it. A tap flips it. Flipping,
// by a tap or by setOn, always tells the value handler, even when the value stays.
class Switch : public Widget {
public:
    static constexpr float kSlideSeconds = 0.15F;

    Switch();
    Switch(std::string_view trackOn, std::string_view trackOff, std::string_view thumb);
    // Copies looks and state; the handler stays with the original.
    Switch(const Switch& other);
    Node* clone() const override { return cloneOf(*this); }

    void setPictures(std::string_view trackOn, std::string_view trackOff, std::string_view thumb);
    bool isOn() const { return m_on; }
    // Fires the value handler, whether or not the value changes.
    void setOn(bool on, bool animated = false);
    void onValueChanged(std::function<void(bool on)> handler) { m_valueHandler = std::move(handler); }

    void setContentSize(Size size) override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

protected:
    void clicked() override;

private:
    void slideThumb(bool animated);

    Picture m_trackOn;
    Picture m_trackOff;
    Picture m_thumb;
    bool m_on = false;
    float m_thumbPlace = 0;  // 0 at the off side, 1 at the on side.
    bool m_fixedSize = false;
    std::function<void(bool)> m_valueHandler;
};

}  // namespace engine
