#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// A box that a tap ticks or clears. It draws a ground (another while selected, another while disabled) and, when
// selected, a mark over it, at the ground's size and centred; a larger size makes a larger target around them. A tap
// toggles it, tells the select handler and then clicks; setSelected fires nothing.
class CheckBox : public Widget {
public:
    struct Pictures {
        std::string_view ground;
        std::string_view groundSelected;
        std::string_view mark;
        std::string_view groundDisabled;
        std::string_view markDisabled;
    };

    CheckBox();
    explicit CheckBox(const Pictures& pictures);
    // Copies looks and state; the handlers stay with the original.
    CheckBox(const CheckBox& other);
    Node* clone() const override { return cloneOf(*this); }

    void setPictures(const Pictures& pictures);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    void onSelect(std::function<void(bool selected)> handler) { m_selectHandler = std::move(handler); }

    void setContentSize(Size size) override;
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

protected:
    void clicked() override;

private:
    Picture m_ground;
    Picture m_groundSelected;
    Picture m_mark;
    Picture m_groundDisabled;
    Picture m_markDisabled;
    bool m_selected = false;
    bool m_fixedSize = false;
    std::function<void(bool)> m_selectHandler;
};

}  // namespace engine
