#pragma once

#include "net/requests/DefaultRequest.h"
#include "net/requests/HeldDelegate.h"
#include "net/requests/UserInfoRequestDelegate.h"

namespace zavolo {

// The account service's operations on the second request stack: avatar URLs, member look-ups by social-network id
// or phone number, wall pictures, head icons, club pictures and club deletion, and error reports to the
// error-collection service. Each operation fills the request and starts it; results reach the delegate, which the
// request holds (HeldDelegate's rule). Only the avatar URL and the deletion of the user's wall picture report
// failures. GL thread.
class UserInfoRequest : public DefaultRequest {
public:
    UserInfoRequest();

    void setDelegate(UserInfoRequestDelegate* delegate) { m_delegate.reset(delegate); }
    UserInfoRequestDelegate* getDelegate() const { return m_delegate.get(); }

    void getAccountImageUrl(int playerId);
    void getFaceBookMemberID(const char* fbid, const char* email, const char* headimg);
    void getMemberIdByFaceBookId(const char* fbids);
    void getMemberIdByPhoneNum(const char* clist, const char* signinKey);
    void getBackGroup(int mid);
    void deleteBackGroup(int id, const char* signinKey);
    void getHeadIconUrl(int mids);
    void getClubIconUrl(const char* cids);
    void getClubBackGroup(int cid);
    void deleteClubBackGroup(int id, const char* signinKey);
    void deleteClub(int cid, const char* signinKey);
    void sendCrashData(const char* errorInfo);
    void bindEmail(const char* /*email*/) {}

protected:
    void didRequestFailed(int code) override;
    void parseJson(const JsonHelper::Value& data) override;

private:
    // Goes to `path` of the account service with the parameters added so far and, when `signedText` is given, its
    // hash as "hash".
    void send(const char* tag, const char* path, const std::string* signedText = nullptr);

    HeldDelegate<UserInfoRequestDelegate> m_delegate;
};

}  // namespace zavolo
