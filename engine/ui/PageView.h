#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/ui/ListView.h"

namespace engine {

// A list of pages, each as large as the view, that the finger turns one at a time: a quick flick turns to the next
// page, a slow drag settles on the nearest. It reports each turn once the page has come to rest. It works inside a
// scroll view that runs the other way. GL thread only.
class PageView : public ListView {
public:
    static constexpr float kTurnSeconds = 0.3F;

    PageView();
    PageView(const PageView& other);
    Node* clone() const override { return cloneOf(*this); }

    void addPage(Node* page) { pushBackItem(page); }
    void insertPage(Node* page, int index) { insertItem(page, index); }
    Node* removePage(int index);
    void removeAllPages();
    int pageCount() const { return itemCount(); }
    Node* page(int index) const { return item(index); }

    int currentPage() const { return m_current; }
    // Shows the page at once, and fires no event.
    void setCurrentPage(int index);
    void scrollToPage(int index, float seconds = kTurnSeconds);
    void onPageTurn(std::function<void(int page)> handler) { m_turnHandler = std::move(handler); }

    void doLayout() override;

protected:
    void prepareItem(Node& page) override { page.setContentSize(contentSize()); }
    void released(Vec2 velocity) override;
    void scrollArrived() override;
    void wheelTurned(float amount) override;

private:
    float pageLength() const;
    int clampedPage(int index) const { return std::clamp(index, 0, std::max(0, pageCount() - 1)); }

    int m_current = 0;
    std::optional<int> m_turningTo;
    std::function<void(int)> m_turnHandler;
};

}  // namespace engine
