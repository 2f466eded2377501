#include "net/requests/VxHttpMethodRunLoopParam.h"

#include <fmt/format.h>

namespace zavolo {

VxHttpMethodRunLoopParam::VxHttpMethodRunLoopParam(RefPtr<VxHttpMethod> method, int step)
    : m_step(step), m_method(std::move(method)) {}

VxHttpMethodRunLoopParam::~VxHttpMethodRunLoopParam() {
    logInfo("~VxHttpMethodRunLoopParam : {}", fmt::ptr(this));
}

void VxHttpMethodRunLoopParam::operate() {
    if (RefPtr<VxHttpMethod> method = std::move(m_method))
        method->processInMainThread(m_step);
}

}  // namespace zavolo
