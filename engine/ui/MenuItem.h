#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

// An entry of a Menu: pictures for normal, selected (while the finger is on it) and disabled, at the normal
// picture's size. A tap calls its callback, with the item, and then its click handler. The base of LabelItem,
// which shows a text instead.
class MenuItem : public Widget {
public:
    using Callback = std::function<void(MenuItem& item)>;

    MenuItem();
    explicit MenuItem(std::string_view normal, std::string_view selected = {}, std::string_view disabled = {},
                      Callback callback = {});
    // Copies looks; the callback stays with the original.
    MenuItem(const MenuItem& other);
    Node* clone() const override { return cloneOf(*this); }

    void setPictures(std::string_view normal, std::string_view selected = {}, std::string_view disabled = {});
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

protected:
    void clicked() override;

private:
    Picture m_normal;
    Picture m_selected;
    Picture m_disabled;
    Callback m_callback;
};

}  // namespace engine
