#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

// A second set of modal boxes for screens to take up: a loading box that counts down and goes by itself, a dialog
// with one or two buttons, and empty boxes for notices, help and custom content. The loading box is the current
// view's child "GuideBoxLoading", one at a time; dialogs stack, unnamed. Each box lies over a shaded backdrop that
// blocks touches until SetBarrier says otherwise. GL thread only.
class GuideBox : public Layer {
public:
    static constexpr const char* kLoadingKey = "GuideBoxLoading";
    static constexpr int kZOrder = 1000;
    static constexpr int kBarrierTag = 1;
    static constexpr int kDialogTag = 2;

    static void Loading();
    static void Loading(float seconds);
    static bool IsLoading();
    static void CloseLoading();
    // A dialog on the current view: with onCancel, a Cancel and an OK button, else one OK button. A button runs its
    // callback, then closes the box. An empty caption shows the default one.
    static void Show(const std::string& message, const std::string& caption, const std::function<void()>& onOk,
                     const std::function<void()>& onCancel);
    // Build boxes with nothing in them; none is put on a view.
    static void ShwoNotice(const std::string& text);
    static void ShowHelper();
    static GuideBox* ShowCustom(Layer* layer);

    GuideBox() = default;
    ~GuideBox() override;

    bool initLoading(float seconds);
    bool initGuide(const std::string& message, const std::string& caption, const std::function<void()>& onOk,
                   const std::function<void()>& onCancel);
    bool initNotice();
    bool initHelper();
    bool initCustom();
    // Lays a shade of `colour` over the whole screen, tagged kBarrierTag, which keeps touches from the view beneath
    // while the box blocks.
    void initBarrier(Color colour);

    // Shows (true) or hides (false) the shaded backdrop; a hidden backdrop blocks touches, a shown one lets them
    // through.
    void SetBarrier(bool shaded);
    // Not offered: a box places itself. Throws std::logic_error.
    void setPosition(Vec2 point);

private:
    void tick();

    bool m_isBlocking = true;
    int m_timeLeft = 0;
};

}  // namespace zavolo
