#pragma once

#include <utility>

#include "core/Zavolo.h"

namespace zavolo {

// How the request stack keeps the objects it reports to: a delegate that is a counted object is retained while it
// is held, any other delegate belongs to its holder and is deleted when given up. T has a virtual destructor.
template <class T>
class HeldDelegate {
public:
    HeldDelegate() = default;
    HeldDelegate(const HeldDelegate&) = delete;
    HeldDelegate& operator=(const HeldDelegate&) = delete;
    ~HeldDelegate() { reset(); }

    // Holds `delegate` in place of the one held, which is then given up. Holding the same one again changes nothing.
    void reset(T* delegate = nullptr) {
        if (delegate == m_delegate)
            return;
        hold(delegate);
        giveUp(std::exchange(m_delegate, delegate));
    }

    T* get() const { return m_delegate; }
    explicit operator bool() const { return m_delegate != nullptr; }
    T* operator->() const { return m_delegate; }

    static void hold(T* delegate) {
        if (const auto* counted = dynamic_cast<const Ref*>(delegate))
            counted->retain();
    }
    static void giveUp(T* delegate) {
        if (!delegate)
            return;
        if (const auto* counted = dynamic_cast<const Ref*>(delegate))
            counted->release();
        else
            delete delegate;
    }

private:
    T* m_delegate = nullptr;
};

}  // namespace zavolo
