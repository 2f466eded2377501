#pragma once

#include <string_view>

#include "engine/ui/MenuItem.h"
#include "engine/ui/Text.h"

namespace engine {

// A menu entry that is a text: as large as its label, which it owns, with room around it to make a target at least
// 88 points tall; dimmed while selected and greyed when disabled.
class LabelItem : public MenuItem {
public:
    LabelItem();
    explicit LabelItem(std::string_view text, std::string_view font = "Inter", float size = 32, Callback callback = {});
    LabelItem(const LabelItem& other);
    Node* clone() const override { return cloneOf(*this); }

    void setString(std::string_view text);
    const std::string& string() const;
    void setFontName(std::string_view font);
    void setFontSize(float size);
    void setTextColor(Color color);
    void setDisabledColor(Color color);
    Text* label() const { return m_label.get(); }

protected:
    void highlightChanged() override;
    void enabledChanged() override;

private:
    void fitLabel();
    void paintLabel();

    RefPtr<Text> m_label;
    Color m_color = colors::kWhite;
    Color m_disabledColor = Color::rgb(150, 156, 160);
};

}  // namespace engine
