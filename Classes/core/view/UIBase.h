#pragma once

#include "core/Zavolo.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"

namespace zavolo {

// The base of the table's pop-up panels. A panel is made cheaply with the table view and adopts its root layout
// (which stays in the table view's tree) hidden; it sets its widgets up only the first time it is shown. Showing and
// hiding run the subclass's animations, and while one runs the panel is busy and ignores further show and hide
// calls; the subclass clears the flag with actionFinished() when its animation ends. GL thread only.
class UIBase : public Node {
public:
    UIBase() = default;
    ~UIBase() override;

    bool init() override;

    // Sets the panel up on the first call, then opens it with `data` unless it is busy. What `data` points at is
    // each panel's own affair; the pointer is passed on unchanged.
    void show(void* data);
    // Closes the panel unless it is busy.
    void hidden();
    // The first-time set-up alone; nothing once it has run.
    void ownInit();

    Layout* getRootLayout() const { return m_rootLayout.get(); }
    bool isInitialised() const { return m_initialised; }
    bool isBusy() const { return m_busy; }

protected:
    // The first-time set-up: the base shows the root layout; subclasses find and bind their widgets.
    virtual void delayInit();
    virtual void actionShow(void* data);
    virtual void actionHidden();
    // Adopts `layout` as the root layout and hides it; null changes nothing.
    virtual void initRootNode(Layout* layout);

    // Ends the show or hide that runs, so that the next call is heard.
    void actionFinished() { m_busy = false; }

private:
    RefPtr<Layout> m_rootLayout;
    bool m_initialised = false;
    bool m_busy = false;
};

}  // namespace zavolo
