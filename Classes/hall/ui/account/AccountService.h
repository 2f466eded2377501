#pragma once

#include <string>
#include <string_view>

#include "net/web/HttpHelper.h"

namespace zavolo {

// What the registration and password-reset screens ask of the account web service, all signed GETs whose typed
// values stand form-encoded in the URL: an SMS code for a phone number, a registration and a password reset. Each
// reply goes to the screen's `onReply`, unless the screen has gone. Neither passwords nor SMS codes are logged.
// GL thread only.
struct AccountService {
    // The loading indicator waits this long for a registration or a reset.
    static constexpr int kWaitSeconds = 20;
    // What an SMS code is for: a new account, or a new password for an account.
    static constexpr std::string_view kRegistration = "reg";
    static constexpr std::string_view kPasswordReset = "login";

    struct NewAccount {
        int code = 0;
        std::string phone;
        std::string password;
    };

    static void sendSms(Owner& screen, int code, const std::string& phone, std::string_view type,
                        HttpHelper::Selector onReply);
    static void sendRegister(Owner& screen, const NewAccount& account, const std::string& sms,
                             HttpHelper::Selector onReply);
    static void sendResetPassword(Owner& screen, int code, const std::string& phone, const std::string& password,
                                  const std::string& sms, HttpHelper::Selector onReply);

    // The error box of a refusal: the text of the service's code, "error1" for a reply without one.
    static void showRefusal(int errcode);
    // Takes a registration's reply: the service's refusal shows its box; an account made opens the nickname step
    // with it. `emptyReplyLog` is the screen's log line for an empty reply.
    static void finishRegistration(bool ok, const std::string& body, std::string_view emptyReplyLog,
                                   const NewAccount& account);
};

}  // namespace zavolo
