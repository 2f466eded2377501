/*
 * The empty operate() lets a task leave it out, and the virtual destructor lets the run loop
 * delete a task through this base.
 */
#include "core/VxRunLoopObserver.h"

namespace zavolo {

VxRunLoopObserver::~VxRunLoopObserver() = default;

void VxRunLoopObserver::operate() {}

}  // namespace zavolo
