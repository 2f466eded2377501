#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

// How a loading layer shows: an optional title, the seconds before it gives up, whether it counts them down, and
// what runs when it gives up. Counted: make one with make<LoadingData>(), which lives to the end of the frame unless
// somebody keeps it.
class LoadingData : public Ref {
public:
    // The seconds that a loading layer waits for an answer unless it is told otherwise.
    static constexpr int kDefaultTimeout = 15;

    LoadingData() = default;

    const std::string& getTitle() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    int getTimeout() const { return m_timeout; }
    void setTimeout(int seconds) { m_timeout = seconds; }
    bool getIsShowTimeout() const { return m_isShowTimeout; }
    void setIsShowTimeout(bool show) { m_isShowTimeout = show; }
    std::function<void()> getCallback() const { return m_callback; }
    void setCallback(const std::function<void()>& callback) { m_callback = callback; }

private:
    std::string m_title;
    int m_timeout = kDefaultTimeout;
    bool m_isShowTimeout = true;
    std::function<void()> m_callback;
};

// The waiting layer that a screen puts over the current view while it waits for an answer: a spinning figure on a
// lightly dimmed backdrop that keeps touches from the view. From three seconds on it can count down the seconds
// left; when they run out it calls the time-out callback and goes. It belongs to the view that was current when it
// was shown, as the child "Loading_Key" above everything else; its count-down waits while that view is covered.
// GL thread only.
class Loading : public Layer {
public:
    static constexpr const char* kKey = "Loading_Key";
    static constexpr int kZOrder = 1000;

    // Shows the layer on the current view, unless one is there already (its options stay) or there is no view.
    static void Show(LoadingData* data);
    static void Show();
    static void Show(int seconds);
    static void Show(int seconds, const std::function<void()>& onTimeout);
    static void Show(int seconds, const std::string& title, const std::function<void()>& onTimeout);
    // Takes the current view's layer away, with its count-down.
    static void Hide();
    static bool IsShow();

    Loading() = default;
    ~Loading() override;

    bool initWithLoadingData(LoadingData* data);
    // Lays a shade of `colour` over the whole screen and keeps every touch from the view beneath.
    void initBarrier(Color colour);
    void startTimer();
    void endTimer();

private:
    void tick();
    // The dark ground under the figure and the texts, large enough for the title.
    void addCard(const std::string& title);

    std::function<void()> m_callback;
    int m_timeLeft = LoadingData::kDefaultTimeout;
    bool m_isShowTimeout = true;
    int m_delay = 3;
};

}  // namespace zavolo
