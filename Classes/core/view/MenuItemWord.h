#pragma once

#include <string>

#include "core/Zavolo.h"
#include "engine/ui/LabelItem.h"

namespace zavolo {

// A word in a menu, such as the "Back" of a title bar: a label in its own font, coloured by state. It shows the
// normal colour at rest, the selected colour while a finger is on it and the disabled colour while it is off. The
// fonts and colours start from class-wide defaults, which change only the items made afterwards. GL thread only.
class MenuItemWord : public LabelItem {
public:
    static MenuItemWord* create(const std::string& text);
    static MenuItemWord* create(const std::string& text, Callback callback);

    static void setGlobalNormalColor(Color color);
    static void setGlobalSelectedColor(Color color);
    static void setGlobalDisableColor(Color color);

    MenuItemWord() = default;
    ~MenuItemWord() override;

    bool initWithString(const std::string& text, Callback callback);

    void setTextString(const std::string& text);
    // Each shows at the next change of state.
    void setNormalColor(Color color) { m_normalColor = color; }
    void setSelectedColor(Color color) { m_selectedColor = color; }
    void setDisableColor(Color color) { m_disabledColor = color; }
    void setFontSizeObj(int size);
    int getFontSizeObj() const { return m_fontSize; }
    void setFontNameObj(const std::string& name);
    const std::string& getFontNameObj() const { return m_fontName; }
    void setEnabled(bool enabled) override;

    // The colour the word shows now.
    Color color() const;

protected:
    void highlightChanged() override;
    void enabledChanged() override {}
    void clicked() override;

private:
    void paint(Color color);

    int m_fontSize = 32;
    std::string m_fontName;
    Color m_normalColor = colors::kWhite;
    Color m_selectedColor = colors::kWhite;
    Color m_disabledColor = colors::kWhite;
    // The colour shown when the item was disabled, for when it comes back.
    Color m_savedColor = colors::kWhite;
};

}  // namespace zavolo
