/*
 * Manages the listeners of one queued file and tells them how it ended. Each listener in
 * m_delegates has one hold() from addDelegate(), or one taken over from another item, and giving
 * it up on leaving is what releases or deletes it. start() only hands the item to the queue, which
 * later calls tellDelegates().
 */
#include "net/files/VxHttpFileItem.h"

#include <vector>

#include "net/files/VxHttpFileQueue.h"
#include "net/requests/HeldDelegate.h"

namespace zavolo {
namespace {

using Held = HeldDelegate<VxHttpFileQueueDelegate>;

void replace(std::string& field, const char* text) {
    if (text)
        field = text;
}

}  // namespace

VxHttpFileItem* VxHttpFileItem::create(const char* url, const char* path, VxHttpFileQueueDelegate* delegate,
                                       const char* tag) {
    auto* item = make<VxHttpFileItem>();
    item->setUrl(url);
    item->setPath(path);
    item->setTag(tag);
    item->addDelegate(delegate);
    return item;
}

VxHttpFileItem::~VxHttpFileItem() {
    removeAllDelegate();
}

void VxHttpFileItem::setUrl(const char* url) {
    replace(m_url, url);
}

void VxHttpFileItem::setPath(const char* path) {
    replace(m_path, path);
}

void VxHttpFileItem::setTag(const char* tag) {
    replace(m_tag, tag);
}

void VxHttpFileItem::setSavePath(const char* path) {
    replace(m_savePath, path);
}

void VxHttpFileItem::setFileSuffix(const char* suffix) {
    replace(m_fileSuffix, suffix);
}

void VxHttpFileItem::addDelegate(VxHttpFileQueueDelegate* delegate) {
    // A second hold() for a listener already in the set would never be given up, since the set
    // lists it once.
    if (!delegate || m_delegates.contains(delegate))
        return;
    Held::hold(delegate);
    m_delegates.insert(delegate);
}

void VxHttpFileItem::removeDelegate(VxHttpFileQueueDelegate* delegate) {
    // Only a listener that was really in the set is given up; the item holds no reference to any
    // other.
    if (m_delegates.erase(delegate))
        Held::giveUp(delegate);
}

void VxHttpFileItem::setDelegates(const std::set<VxHttpFileQueueDelegate*>& delegates) {
    for (VxHttpFileQueueDelegate* delegate : delegates)
        addDelegate(delegate);
}

void VxHttpFileItem::takeDelegates(VxHttpFileItem& other) {
    for (VxHttpFileQueueDelegate* delegate : std::exchange(other.m_delegates, {})) {
        // Already here: the other item's reference is given up; a plain listener is one object either way.
        if (!m_delegates.insert(delegate).second && dynamic_cast<const Ref*>(delegate))
            Held::giveUp(delegate);
    }
}

void VxHttpFileItem::removeAllDelegate() {
    // The set is emptied first, so a listener whose release calls back into the item finds nothing
    // left to remove.
    for (VxHttpFileQueueDelegate* delegate : std::exchange(m_delegates, {}))
        Held::giveUp(delegate);
}

void VxHttpFileItem::tellDelegates(bool ok, int code) {
    const RefPtr<VxHttpFileItem> keep(this);
    // A copy, because a listener may add or remove listeners while it is told, which would upset a
    // walk over the set. The check below skips one that has left and may be deleted by now.
    const std::vector<VxHttpFileQueueDelegate*> listening(m_delegates.begin(), m_delegates.end());
    for (VxHttpFileQueueDelegate* delegate : listening) {
        if (m_delegates.contains(delegate))
            delegate->oneHttpFileFinished(ok, this, code);
    }
}

void VxHttpFileItem::start() {
    VxHttpFileQueue::getInstance()->addHttpFileItem(this);
}

}  // namespace zavolo
