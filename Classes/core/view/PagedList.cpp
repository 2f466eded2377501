#include "core/view/PagedList.h"

#include "engine/ui/ListView.h"

namespace zavolo {
namespace {

constexpr const char* kGiveUpTimer = "PAGE_ANSWER_WAIT";

}  // namespace

void PagedList::bind(ListView& list) {
    list.onEvent([this](ScrollEvent event) {
        if (event == ScrollEvent::BottomReached)
            requestNext();
    });
}

void PagedList::requestNext() {
    if (isWaiting() || !hasMore())
        return;
    m_waiting = true;
    m_overdue = false;
    m_timer.scheduleOnce(kGiveUpTimer, kAnswerWait, [this] { m_overdue = true; });
    m_request(m_held, m_pageSize);
}

void PagedList::pageArrived(int received, int added) {
    stopWaiting();
    m_held += added;
    // Without a total, a page of any other size than asked for is not one of a run of pages.
    if (m_total < 0 ? received != m_pageSize : received < m_pageSize)
        m_exhausted = true;
}

void PagedList::pageFailed() {
    stopWaiting();
}

void PagedList::stopWaiting() {
    m_waiting = false;
    m_overdue = false;
    m_timer.unschedule(kGiveUpTimer);
}

void PagedList::rowRemoved() {
    if (m_held > 0)
        --m_held;
    if (m_total > 0)
        --m_total;
}

bool PagedList::hasMore() const {
    if (m_total >= 0)
        return m_held < m_total && !m_exhausted;
    return !m_exhausted;
}

}  // namespace zavolo
