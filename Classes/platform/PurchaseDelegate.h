#pragma once

namespace zavolo {

// What could hear purchase results. Purchase outcomes are shown by the purchase bridge itself and do not pass here.
class PurchaseDelegate {
public:
    virtual ~PurchaseDelegate() = default;
};

}  // namespace zavolo
