#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/view/IViewFactory.h"
#include "core/view/ViewBase.h"
#include "core/view/ViewManager.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

// What a person sees of the canvas: the colour at each point of a grid.
using Snapshot = std::vector<Color>;

// A view that looks like its name (a ground with a mark in its upper left quarter, so that moving, sliding and
// flipping it show) and writes down each time it enters, with the "Key" of the bag it was handed.
class PatternView : public ViewBase {
public:
    PatternView(std::vector<std::string>& journal, Color ground, Color mark);
    void onEnter() override;

private:
    std::vector<std::string>& m_journal;
    Color m_ground;
    Color m_mark;
};

// A scene that looks like the view of a name, without one.
Scene* patternScene(const std::string& name);

// Makes a PatternView for every name but those beginning with "Missing".
class PatternFactory : public IViewFactory {
public:
    PatternFactory(std::vector<std::string>& journal, std::map<std::string, int>& made)
        : m_journal(journal), m_made(made) {}
    ViewBase* GetView(std::string name, Ref* data) override;

private:
    std::vector<std::string>& m_journal;
    std::map<std::string, int>& m_made;
};

class ViewStackTest : public EngineTest {
protected:
    ViewStackTest();
    // The views go before the journal that they write in.
    ~ViewStackTest() override;

    static ViewManager& views() { return *ViewManager::getInstance(); }
    // Opens the views in order with no transition to speak of, and lets the engine settle.
    void open(std::initializer_list<const char*> names);
    std::vector<std::string> stack() { return views().GetViewNames(); }
    // The view shown alone once the change of this frame has played.
    ViewBase* settledView();

    static Snapshot snapshot();
    // What the engine's `kind` looks like `frames` into a change of `seconds` from the view `from` to `to`.
    Snapshot reference(TransitionKind kind, float seconds, int frames, const std::string& from, const std::string& to);

    std::vector<std::string> journal;
    std::map<std::string, int> made;
};

}  // namespace zavolo
