#pragma once

#include <functional>
#include <vector>

#include "core/Zavolo.h"

namespace zavolo {

class ViewBase;

// What a view may do only while it is the top view: show a message box, which belongs to the current view and would
// go with another, and move the view stack, which acts on the top view. A task given while another view covers the
// view waits until it is on top again, in the order given. The view owns this, and calls viewEntered() each time it
// enters the scene; nothing runs once the view has gone. GL thread only.
class OnTopTasks {
public:
    explicit OnTopTasks(ViewBase& view);

    // Runs `task` now when the view is on top, else as soon as it is.
    void run(std::function<void()> task);
    // The same, but not before the next frame: for what a message box's callback starts, since the box is still
    // closing while it calls back.
    void runNextFrame(std::function<void()> task);
    void viewEntered();

    bool isOnTop() const;
    bool hasWaiting() const { return !m_waiting.empty(); }

private:
    void runWaiting();
    void runSoon();

    ViewBase& m_view;
    std::vector<std::function<void()>> m_waiting;
};

}  // namespace zavolo
