#pragma once

#include "core/Zavolo.h"

namespace zavolo {

// How the bridges own the delegates given to them: one that is also a counted object is retained while held and
// released when dropped; a plain one belongs to the bridge, which deletes it when dropping it.
template <class Delegate>
void holdDelegate(Delegate* delegate) {
    if (const auto* counted = dynamic_cast<const Ref*>(delegate))
        counted->retain();
}

template <class Delegate>
void dropDelegate(Delegate* delegate) {
    if (!delegate)
        return;
    if (const auto* counted = dynamic_cast<const Ref*>(delegate))
        counted->release();
    else
        delete delegate;
}

}  // namespace zavolo
