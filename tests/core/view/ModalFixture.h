#pragma once

#include <string>

#include "core/Languages.h"
#include "core/view/ViewBase.h"
#include "core/view/ViewManager.h"
#include "tests/support/EngineTest.h"

namespace engine {
class Button;
}

namespace zavolo {

// Views "A" and "B", each a plain screen on the grouped-list ground with one full-screen button, "btn_under", that
// counts the taps that reach it. The fixture opens "A".
class ModalTest : public EngineTest {
protected:
    ModalTest();

    // Installs the views' factory and opens "A"; after restartEngine() the stack starts empty again.
    void openFirstView();
    void openView(const std::string& name);
    void back();
    ViewBase* current() const { return ViewManager::getInstance()->GetCurrentView(); }
    // Taps that reached the current view's own button.
    int tapsUnder() const;
    // The language's text for `key`.
    static std::string text(const std::string& key) { return Languages::getInstance()->getStringForKey(key); }
    void useChinese();
    // The visible child of the current view named `name`, at any depth, or null.
    Node* shown(std::string_view name) const;
};

}  // namespace zavolo
