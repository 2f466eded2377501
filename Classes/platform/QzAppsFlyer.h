#pragma once

namespace zavolo {

// Install-attribution events: a registration when a phone registration succeeds, a recharge after a successful
// purchase (and a login event that nothing sends). This base sends nothing; QzAppsFlyerAndroid hands them to the Java
// attribution SDK. An event that cannot be delivered is lost. One instance, made on first use and kept until the
// engine stops. GL thread.
class QzAppsFlyer {
public:
    static QzAppsFlyer* getInstance();

    QzAppsFlyer(const QzAppsFlyer&) = delete;
    QzAppsFlyer& operator=(const QzAppsFlyer&) = delete;
    virtual ~QzAppsFlyer() = default;

    virtual void afRegisterNotice(int /*memberId*/) {}
    virtual void afLoginNotice(int /*memberId*/) {}
    virtual void afRechaseNotice(int /*memberId*/, float /*price*/, const char* /*productId*/) {}
    void prepare();

protected:
    QzAppsFlyer() = default;
};

}  // namespace zavolo
