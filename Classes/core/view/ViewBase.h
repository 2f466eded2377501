#pragma once

#include <string>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

class ViewData;

// A full-screen view: a layer that knows the name under which ViewManager opened it. Each view sits alone in a scene
// of its own; subclasses build their widgets in init(), which runs this one first, and read what they were handed
// from the user-data slot when they enter the scene. The slot is the manager's: it keeps the object alive until it
// hands over the next one, so a view that keeps it longer holds a RefPtr. GL thread only.
class ViewBase : public Layer {
public:
    ViewBase() = default;
    ~ViewBase() override;

    bool init() override;

    std::string getViewName() const { return m_viewName; }
    void setViewName(std::string name) { m_viewName = std::move(name); }

    // What the manager handed this view last: null, or a counted object such as a ViewData bag.
    Ref* handedData() const { return static_cast<Ref*>(userData()); }
    // The handed object when it is a bag, else null.
    ViewData* viewData() const;

private:
    std::string m_viewName;
};

}  // namespace zavolo
