#pragma once

#include "core/VxRunLoopObserver.h"
#include "net/requests/VxHttpMethod.h"

namespace zavolo {

// Carries one step of a method from the worker to the GL thread, with the client's reference to the method, which
// it gives up once it has run or, when the run loop goes first, when it is thrown away.
class VxHttpMethodRunLoopParam : public Ref, public VxRunLoopObserver {
public:
    VxHttpMethodRunLoopParam(RefPtr<VxHttpMethod> method, int step);
    ~VxHttpMethodRunLoopParam() override;

    void operate() override;

private:
    int m_step;
    RefPtr<VxHttpMethod> m_method;
};

}  // namespace zavolo
