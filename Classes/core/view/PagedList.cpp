#include "core/view/PagedList.h"

#include "engine/ui/ListView.h"

namespace zavolo {

void PagedList::bind(ListView& list) {
    list.onEvent([this](ScrollEvent event) {
        if (event == ScrollEvent::BottomReached)
            requestNext();
    });
}

void PagedList::requestNext() {
    if (m_waiting || !hasMore())
        return;
    m_waiting = true;
    m_request(m_held, m_pageSize);
}

void PagedList::pageArrived(int received, int added) {
    m_waiting = false;
    m_held += added;
    if (received < m_pageSize)
        m_exhausted = true;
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
