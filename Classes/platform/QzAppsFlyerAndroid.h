#pragma once

#include "platform/QzAppsFlyer.h"

namespace zavolo {

// The attribution events over the Java SDK "com/lib/x/AppsFlyerSDK", fetched from the SDK centre for each call.
class QzAppsFlyerAndroid : public QzAppsFlyer {
public:
    static constexpr const char* kClass = "com/lib/x/AppsFlyerSDK";

    QzAppsFlyerAndroid() = default;

    void afRegisterNotice(int memberId) override;
    void afLoginNotice(int memberId) override;
    void afRechaseNotice(int memberId, float price, const char* productId) override;
};

}  // namespace zavolo
