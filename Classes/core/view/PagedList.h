#pragma once

#include <functional>

#include "core/Zavolo.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

// Loads a list a page at a time: when the list is scrolled to its bottom end it asks for the page that follows the
// records it holds, one request at a time, while more may come. While the whole count is unknown, more may come
// only after a page of exactly the size asked for; when it is known, while fewer are held than there are and no
// page has come short. A request that has no answer within kAnswerWait seconds is given up, so that the next bottom
// asks again. The list's owner builds the rows and reports each page, each answer it could not read, and each row it
// removes, here. It takes the list's scroll events. GL thread only.
class PagedList {
public:
    using Request = std::function<void(int offset, int count)>;

    // As long as a loading indicator waits for a server's answer.
    static constexpr float kAnswerWait = 15;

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
    bool isWaiting() const { return m_waiting; }

private:
    void stopWaiting();

    int m_pageSize;
    Request m_request;
    int m_held = 0;
    int m_total = -1;
    bool m_exhausted = false;
    bool m_waiting = false;
    // Gives up the request that waits too long; it runs while the list's screen is covered too.
    Owner m_timer;
};

}  // namespace zavolo
