#pragma once

#include "net/requests/VxHttpMethod.h"

namespace zavolo {

// A GET request: a fresh transfer is one already.
class VxHttpGet : public VxHttpMethod {
protected:
    void initRequestHeader(void* curl) override;
};

}  // namespace zavolo
