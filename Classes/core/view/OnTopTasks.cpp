#include "core/view/OnTopTasks.h"

#include "core/view/ViewBase.h"
#include "core/view/ViewManager.h"

namespace zavolo {
namespace {

constexpr const char* kTimerKey = "OnTopTasks_run";

}  // namespace

OnTopTasks::OnTopTasks(ViewBase& view) : m_view(view) {}

void OnTopTasks::run(std::function<void()> task) {
    if (isOnTop() && m_waiting.empty()) {
        task();
        return;
    }
    m_waiting.push_back(std::move(task));
}

void OnTopTasks::runNextFrame(std::function<void()> task) {
    m_waiting.push_back(std::move(task));
    runSoon();
}

void OnTopTasks::viewEntered() {
    if (!m_waiting.empty())
        runSoon();
}

bool OnTopTasks::isOnTop() const {
    return ViewManager::getInstance()->GetCurrentView() == &m_view;
}

void OnTopTasks::runSoon() {
    m_view.scheduleOnce(kTimerKey, 0, [this] { runWaiting(); });
}

// Tasks that these tasks give wait for the next time.
void OnTopTasks::runWaiting() {
    if (!isOnTop())
        return;
    std::vector<std::function<void()>> tasks;
    tasks.swap(m_waiting);
    for (const auto& task : tasks)
        task();
}

}  // namespace zavolo
