#pragma once

#include <map>
#include <string>

#include "core/VxRunLoopObserver.h"
#include "core/Zavolo.h"
#include "platform/PurchaseDelegate.h"

namespace zavolo {

// In-app purchases through the Java purchase SDK ("com/lib/x/PurchaseSDK", from the SDK centre). The login screen
// hands it the order-submission address; the recharge shop fills the order and starts it. The outcome comes back on
// the GL thread in the next frame and is shown in a message box; a successful one also sends the attribution recharge
// event. Held by SDKCenter. GL thread only.
class Purchase : public Ref {
public:
    static constexpr const char* kClass = "com/lib/x/PurchaseSDK";

    ~Purchase() override;

    void prepare();
    bool isDefault();
    void startPurchase();

    void setOrderSerial(const char* serial);
    // Kept only when the SDK takes a price.
    void setPrice(float price);
    float getPrice() const { return m_price; }
    void setPayId(const char* payId);
    void setProductId(const char* productId);
    std::string getProductId() const { return m_productId; }
    void setGameUserServer(const char* server);
    void setName(const char* name);
    std::string getName() const { return m_name; }
    void setGameUserId(const char* userId);
    void setGameUserName(const char* userName);
    void setPayUrl(const char* url);
    void setProductType(const char* type);
    void setOtherInfo(const char* key, const char* value);
    // Points into a buffer that the next such call overwrites.
    const char* getOtherInfo(const char* key);

    void callFuntionBegin();
    void addFunctionParam(const char* name, const char* value);
    void callFunction(const char* name);
    void callFunctionEnd();

    void setDefaultPurchaseClass(const char* /*className*/) {}
    void setSyncParam(const char* /*key*/, const char* /*value*/) {}
    void cleanSyncParam() {}
    const char* getSyncParam(const char* /*key*/) { return ""; }
    std::map<std::string, std::string> getAllSyncParam() { return {}; }

    // Owned as Account owns its delegate.
    void setDelegate(PurchaseDelegate* delegate);
    PurchaseDelegate* getDelegate() const { return m_delegate; }

    // Shows what became of the purchase; `error` is empty on success.
    void showOutcome(bool cancelled, const std::string& error);

private:
    void setText(const char* method, const char* value);

    std::string m_name;
    float m_price = 0;
    std::string m_productId;
    PurchaseDelegate* m_delegate = nullptr;
};

// A purchase outcome, on its way to the GL thread.
class PurchaseRunLoopObserver : public VxRunLoopObserver {
public:
    PurchaseRunLoopObserver(std::string method, std::string text)
        : m_text(std::move(text)), m_method(std::move(method)) {}
    void operate() override;

private:
    std::string m_text;
    std::string m_method;
};

}  // namespace zavolo
