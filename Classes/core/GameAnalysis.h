#pragma once

#include "core/Zavolo.h"

namespace zavolo {

// The facade for the player's profile, payments and missions. No analytics service is wired in, so every call is
// accepted, in any order and with null texts, and has no effect.
class GameAnalysis : public Ref {
public:
    GameAnalysis() = default;
    ~GameAnalysis() override;

    void prepare() {}
    void setAccountId(const char* /*id*/) {}
    void setAccountType(const char* /*type*/) {}
    void setAccountName(const char* /*name*/) {}
    void setLevel(int /*level*/) {}
    void setGameServer(const char* /*server*/) {}
    void setGender(bool /*male*/) {}
    void setAge(int /*age*/) {}
    void setGameServerName(const char* /*name*/) {}
    void commit() {}

    void traceChargeRequest(const char* /*orderId*/, const char* /*productId*/, double /*amount*/,
                            double /*virtualAmount*/, const char* /*channel*/) {}
    void traceChargeSuccess(const char* /*orderId*/) {}
    void traceReward(double /*amount*/, const char* /*reason*/) {}
    void traceGamePurchase(const char* /*item*/, int /*count*/, double /*price*/) {}
    void traceGameUse(const char* /*item*/, int /*count*/) {}
    void traceMission(const char* /*mission*/) {}
    void traceMissionCompleted(const char* /*mission*/) {}
    void traceMissionFailed(const char* /*mission*/, const char* /*reason*/) {}
};

}  // namespace zavolo
