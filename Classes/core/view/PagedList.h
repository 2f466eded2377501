#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "core/view/Loading.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

// Loads a list a page at a time: when the list is scrolled to its bottom end it asks for the page that follows the
// records it holds, one request at a time, while more may come. While the whole count is unknown, more may come
// only after a page of exactly the size asked for; when it is known, while fewer are held than there are and no
// page has come short. A request that has no answer within kAnswerWait seconds is given up, so that the next bottom
// asks again; its answer, should it come before another, is still the page. The list's owner builds the rows and
// reports each page, each answer it could not read, and each row it removes, here. It takes the list's scroll
// events. GL thread only.
class PagedList {
public:
    using Request = std::function<void(int offset, int count)>;

    // As long as a loading indicator waits for a server's answer.
    static constexpr float kAnswerWait = LoadingData::kDefaultTimeout;

    PagedList(int pageSize, Request request) : m_pageSize(pageSize), m_request(std::move(request)) {}

    // Asks for the next page when `list` reports its bottom end.
    void bind(ListView& list);

    // Asks for the page after the held records unless one is asked for already or no more can come.
    void requestNext();
    // A page came with `received` records, of which `added` were new to the list (the others were held already).
    void pageArrived(int received, int added);
    void pageArrived(int received) { pageArrived(received, received); }
    // The answer came but could not be read: nothing was added, and the same page may be asked for again.
    void pageFailed();
    // The list holds `count` records without having asked for them, such as a first page that came with the screen.
    void setHeld(int count) { m_held = count; }
    // How many records there are in all, when the server says; paging then goes on while fewer are held.
    void setTotal(int total) { m_total = total; }
    void rowRemoved();

    int held() const { return m_held; }
    int pageSize() const { return m_pageSize; }
    bool hasMore() const;
    // A request holds the next one back: it is not answered yet and its wait has not run out.
    bool isWaiting() const { return m_waiting && !m_overdue; }
    // An answer is still to come for the page asked for last, also once its wait has run out: the first that comes
    // is the page, and one that comes while none is awaited is not.
    bool awaitsAnswer() const { return m_waiting; }

private:
    void stopWaiting();

    int m_pageSize;
    Request m_request;
    int m_held = 0;
    int m_total = -1;
    bool m_exhausted = false;
    bool m_waiting = false;
    // The request's wait has run out: another may be sent.
    bool m_overdue = false;
    // Gives up the request that waits too long; it runs while the list's screen is covered too.
    Owner m_timer;
};

}  // namespace zavolo
