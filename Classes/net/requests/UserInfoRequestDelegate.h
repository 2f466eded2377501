#pragma once

#include "core/util/JsonHelper.h"

namespace zavolo {

// What the account requests of UserInfoRequest report, on the GL thread. A `data` is the reply's "data", valid for
// the call only. Each does nothing unless overridden.
class UserInfoRequestDelegate {
public:
    using Data = JsonHelper::Value;

    UserInfoRequestDelegate() = default;
    UserInfoRequestDelegate(const UserInfoRequestDelegate&) = delete;
    UserInfoRequestDelegate& operator=(const UserInfoRequestDelegate&) = delete;
    virtual ~UserInfoRequestDelegate() = default;

    virtual void didBind() {}
    virtual void didGetProfit() {}
    // On failure (false, "").
    virtual void didGetAccountImageUrl(bool /*ok*/, const char* /*url*/) {}
    virtual void didGetBackGroupImageUrl(const Data& /*data*/) {}
    virtual void didDeleteBackGroupImage(bool /*ok*/) {}
    virtual void didGetHeadIconUrl(const Data& /*data*/) {}
    virtual void didGetClubIconUrl(const Data& /*data*/) {}
    virtual void didGetClubBackGroupIconUrl(const Data& /*data*/) {}
    virtual void didDeleteClubBackImage(bool /*ok*/) {}
    virtual void didGetMemberIdByFaceBookId(const Data& /*data*/) {}
    virtual void didGetMemberIdByPhoneNum(const Data& /*data*/) {}
};

}  // namespace zavolo
