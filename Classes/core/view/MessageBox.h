#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class Text;
}  // namespace engine

namespace zavolo {

// The application's modal dialog: a caption, a message and one or two buttons on a dimmed backdrop that keeps every
// touch from the view beneath. A box belongs to the view that was current when it was shown, as the child
// "MessageBox_Key" above everything else, and stays with that view when another one opens; a view holds at most one.
// The caller hears the pressed button through its callback, which runs before the box goes. GL thread only.
class MessageBox : public Layer {
public:
    enum MessageBoxButtons : int {
        ButtonsOK = 0,
        ButtonsOKCancel = 1,
        ButtonsYesNo = 4,
    };

    enum MessageBoxResult : int {
        ResultNone = 0,  // Not shown: the current view already has a box.
        ResultOK = 1,
        ResultCancel = 2,
        ResultYes = 6,
        ResultNo = 7,
    };

    enum MessageBoxDefaultButton : int {
        DefaultButtonFirst = 0,
        DefaultButtonSecond = 1,
    };

    using Callback = std::function<void(MessageBoxResult)>;

    static constexpr const char* kKey = "MessageBox_Key";
    static constexpr int kZOrder = 1000;

    // Shows a box on the current view. When one is open there already, the callback hears ResultNone at once; with
    // no current view nothing happens. Any buttons value but the two pairs gives the single button.
    static void Show(const std::string& content, const std::string& caption, MessageBoxButtons buttons,
                     const Callback& callback);
    static void Show(const std::string& content, const std::string& caption, const Callback& callback);
    static void Show(const std::string& content, const Callback& callback);
    static void Show(const std::string& content, const std::string& caption);
    static void Show(const std::string& content);
    // Kept for callers of an older form; it shows nothing.
    static void Show(const std::string& content, const std::string& caption, MessageBoxButtons buttons, float timeout,
                     MessageBoxDefaultButton defaultButton, const Callback& callback);
    // Whether the current view has a box open.
    static bool IsShow();

    MessageBox() = default;
    ~MessageBox() override;

    bool initWithNormal(const std::string& content, const std::string& caption, MessageBoxButtons buttons,
                        const Callback& callback);
    // Lays a shade of `colour` over the whole screen under the dialog and keeps every touch from the view beneath.
    void initBarrier(Color colour);
    // Takes the box off its view.
    void hide();

private:
    void bindButtons(MessageBoxButtons buttons);
    void answer(MessageBoxResult result);
    void giveCaptionRoomToContent();
    // Grows the panel upward when the message needs more lines than its text box holds.
    void fitContent(const std::string& content);

    Callback m_callback;
    Node* m_root = nullptr;
    Layout* m_panel = nullptr;
    ImageView* m_background = nullptr;
    Text* m_title = nullptr;
    Text* m_content = nullptr;
};

}  // namespace zavolo
