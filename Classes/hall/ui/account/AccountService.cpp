/*
 * Builds the signed requests of the account screens and carries a successful registration on to
 * the nickname step. Registration and reset share one form and differ in their path. The screen
 * passes its own reply handler; for a registration that handler can pass the result to
 * finishRegistration, which closes the loading indicator that sendRegister opened.
 */
#include "hall/ui/account/AccountService.h"

#include "core/view/Loading.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "hall/ui/account/AccountRules.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "platform/GamePlugin.h"
#include "platform/QzAppsFlyer.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

// The screen goes along as the owner of the request, which ties the reply to its lifetime.
void send(const char* path, const WebApiSign::Form& form, Owner& screen, HttpHelper::Selector onReply) {
    HttpHelper::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), path, form), &screen, std::move(onReply));
}

// The edition, the password, the SMS code and the account's name, as both the registration and the reset send them.
WebApiSign::Form accountForm(int code, const std::string& phone, const std::string& password, const std::string& sms) {
    WebApiSign::Form form;
    form.add("m", GamePlugin::getInstance()->getGameEdition())
        .addTyped("password", password)
        .addTyped("sms", sms)
        .addTyped("username", AccountRules::userName(code, phone));
    return form;
}

}  // namespace

void AccountService::sendSms(Owner& screen, int code, const std::string& phone, std::string_view type,
                             HttpHelper::Selector onReply) {
    WebApiSign::Form form;
    // The number is sent in the same form as the account name in accountForm, so the code is asked
    // for under the name it is later used with.
    form.addTyped("tel", AccountRules::userName(code, phone)).add("type", type);
    send("/api/sms/send", form, screen, std::move(onReply));
}

void AccountService::sendRegister(Owner& screen, const NewAccount& account, const std::string& sms,
                                  HttpHelper::Selector onReply) {
    Loading::Show(kWaitSeconds);
    send("/api/member/reg", accountForm(account.code, account.phone, account.password, sms), screen,
         std::move(onReply));
}

void AccountService::sendResetPassword(Owner& screen, int code, const std::string& phone, const std::string& password,
                                       const std::string& sms, HttpHelper::Selector onReply) {
    // Nothing in this struct hides the indicator after a reset; that is left to the screen's reply
    // handler or the time limit.
    Loading::Show(kWaitSeconds);
    send("/api/member/resetPassword", accountForm(code, phone, password, sms), screen, std::move(onReply));
}

void AccountService::showRefusal(int errcode) {
    WebApiReply::showError(errcode);
}

void AccountService::finishRegistration(bool ok, const std::string& body, std::string_view emptyReplyLog,
                                        const NewAccount& account) {
    // Hidden before any check, so that none of the early returns below leaves the indicator up.
    Loading::Hide();
    if (!ok)
        return;
    // An empty body is only logged. It must be caught before the parse, which would otherwise
    // count it as a refusal and show the error box.
    if (body.empty()) {
        logError("{}", emptyReplyLog);
        return;
    }
    // A body that does not parse holds no code, which counts as a refusal.
    const WebApiReply reply(body);
    if (reply.errcode() != 0) {
        showRefusal(reply.errcode());
        return;
    }
    const JsonHelper::Value& data = reply.data();
    // The member id is read from the data, so without it the nickname step is not opened.
    if (data.IsNull())
        return;
    const int member = WebApiReply::intOf(data, "member_id", -1);
    QzAppsFlyer::getInstance()->afRegisterNotice(member);

    auto* next = make<ViewData>();
    // EditNicknameView::onEnter reads these four keys by the same names. Only the id comes from
    // the reply; the rest is what the player entered.
    next->setInt("id", member);
    next->setInt("code", account.code);
    next->setString("phone", account.phone);
    next->setString("password", account.password);
    ViewManager::getInstance()->GotoView("EditNicknameView", next, ViewManager::MoveInFromBottom, kSeconds);
}

}  // namespace zavolo
