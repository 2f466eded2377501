/*
 * Paints named screens in two flat colours and samples the canvas, so that view-stack tests can
 * compare pictures. PatternFactory's views and patternScene's scenes share coloursOf and paint, so
 * one name looks the same whether it is shown by ViewManager or by the bare engine in reference().
 * The views write into the fixture's journal by reference, which is why the destructor ends the
 * director while its members still live.
 */
#include "tests/core/view/ViewStackFixture.h"

#include <functional>

#include "core/view/ViewData.h"
#include "engine/scene/Director.h"
#include "tests/support/RecordingCanvas.h"

namespace zavolo {
namespace {

constexpr int kGrid = 9;

// Each name gets its own pair of colours.
std::pair<Color, Color> coloursOf(const std::string& name) {
    constexpr Color kGrounds[] = {Color::rgb(200, 40, 40), Color::rgb(40, 60, 200), Color::rgb(40, 160, 70),
                                  Color::rgb(220, 180, 40), Color::rgb(140, 60, 170)};
    constexpr Color kMarks[] = {Color::rgb(250, 250, 250), Color::rgb(20, 20, 20), Color::rgb(250, 120, 0)};
    // A name keeps its pair for the whole run. A hash of 38 gives ground 38 % 5 = 3 and mark (38 /
    // 7) % 3 = 2.
    const std::size_t hash = std::hash<std::string>{}(name);
    return {kGrounds[hash % std::size(kGrounds)], kMarks[(hash / 7) % std::size(kMarks)]};
}

void paint(Node& node, Color ground, Color mark) {
    const Size canvas = director().designSize();
    node.addChild(make<ColorLayer>(ground));
    ColorLayer* corner = make<ColorLayer>(mark, Size{canvas.width / 2, canvas.height / 2});
    corner->setPosition(0, canvas.height / 2);
    node.addChild(corner);
}

}  // namespace

PatternView::PatternView(std::vector<std::string>& journal, Color ground, Color mark)
    : m_journal(journal), m_ground(ground), m_mark(mark) {
    paint(*this, m_ground, m_mark);
}

void PatternView::onEnter() {
    ViewBase::onEnter();
    const ViewData* data = viewData();
    // A "-" means that no bag came, a "?" that the bag had no "Key".
    m_journal.push_back(getViewName() + " enter " + (data ? data->getString("Key", "?") : "-"));
}

Scene* patternScene(const std::string& name) {
    Scene* scene = make<Scene>();
    const auto [ground, mark] = coloursOf(name);
    paint(*scene, ground, mark);
    return scene;
}

ViewBase* PatternFactory::GetView(std::string name, Ref* /*data*/) {
    if (name.starts_with("Missing"))
        return nullptr;
    // Counted after the check above, so refused names never appear in the map.
    ++m_made[name];
    const auto [ground, mark] = coloursOf(name);
    return make<PatternView>(m_journal, ground, mark);
}

ViewStackTest::ViewStackTest() {
    views().SetViewFactory(new PatternFactory(journal, made));
}

ViewStackTest::~ViewStackTest() {
    director().end();
}

void ViewStackTest::open(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        views().GotoView(name, ViewManager::Default, 0);
        step(2);
    }
    // Drops the entries of the opening itself, so a test reads only those it causes; the counts in
    // `made` stay.
    journal.clear();
}

ViewBase* ViewStackTest::settledView() {
    Scene* running = director().runningScene();
    // Null also stands for "not settled yet": a transition still running, or more than one child
    // in the scene.
    if (!running || director().isInTransition() || running->children().size() != 1)
        return nullptr;
    return dynamic_cast<ViewBase*>(running->children().front().get());
}

Snapshot ViewStackTest::snapshot() {
    RecordingCanvas canvas;
    director().draw(canvas);
    const Size size = director().designSize();
    Snapshot seen;
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            // The half step samples the middle of each cell, away from the canvas's outer edges.
            const float x = size.width * (static_cast<float>(i) + 0.5F) / kGrid;
            const float y = size.height * (static_cast<float>(j) + 0.5F) / kGrid;
            seen.push_back(canvas.colorAt({x, y}));
        }
    }
    return seen;
}

Snapshot ViewStackTest::reference(TransitionKind kind, float seconds, int frames, const std::string& from,
                                  const std::string& to) {
    // Ends whatever the test was running, so take the test's own snapshot before calling this.
    director().end();
    director().runWithScene(patternScene(from));
    step();
    director().replaceScene(makeTransition(kind, seconds, patternScene(to)));
    step(frames);
    Snapshot seen = snapshot();
    director().end();
    return seen;
}

}  // namespace zavolo
