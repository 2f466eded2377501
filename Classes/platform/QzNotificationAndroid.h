#pragma once

#include "platform/QzNotification.h"

namespace zavolo {

// The push-token registration of this device kind.
class QzNotificationAndroid : public QzNotification {
public:
    static constexpr const char* kOs = "android";

    void sendDevTokenToServer(int memberId) override { devTokenToServer(memberId, kOs); }
};

}  // namespace zavolo
