#include "platform/Account.h"

#include "core/VxRunLoop.h"
#include "platform/DelegateOwnership.h"
#include "platform/SDKCenter.h"
#include "platform/SdkJniHelper.h"

namespace zavolo {
namespace {

constexpr const char* kDidLoginFinished = "didLoginFinished";
constexpr const char* kDidLogoutFinished = "didLogoutFinished";
constexpr const char* kDidLoginCancel = "didLoginCancel";

// The account's texts share it, as the getters promise.
std::string& textBuffer() {
    static std::string buffer;
    return buffer;
}

void callSdk(const char* method, const char* signature = "()V", jni::Arguments arguments = {}) {
    const jni::LocalRef sdk = SdkJniHelper::getAccount();
    jni::callVoid(sdk.get(), Account::kClass, method, signature, arguments);
}

std::string friendText(jobject javaFriend, const char* method) {
    return SdkJniHelper::getXXXReturnString(javaFriend, SdkJniHelper::kFriendClass, method);
}

}  // namespace

Account::~Account() {
    dropDelegate(std::exchange(m_delegate, nullptr));
}

void Account::prepare() {
    SdkJniHelper::prepareSDK(SdkJniHelper::getAccount().get());
}

bool Account::isDefault() {
    return SdkJniHelper::isDefault(SdkJniHelper::getAccount().get());
}

void Account::login() {
    callSdk("loginInGLThread");
}

void Account::logout() {
    const jni::LocalRef sdk = SdkJniHelper::getAccount();
    if (!sdk || !jni::hasMethod(kClass, "logoutInGLThread", "()V"))
        return;
    jni::callVoid(sdk.get(), kClass, "logoutInGLThread", "()V");
    if (AccountDelegate* delegate = m_delegate) {
        // Kept alive through its call, which may replace it.
        const RefPtr<const Ref> hold(dynamic_cast<const Ref*>(delegate));
        delegate->didLogoutFinished(kLogoutByProgram);
    }
}

void Account::swtichAccount() {
    callSdk("swtichAccountInGLThread");
}

void Account::gotoUserCetner() {
    callSdk("gotoUserCetnerInGLThread");
}

void Account::gotoBBS() {
    callSdk("gotoBBSInGLThread");
}

void Account::gotoEnterAPPCetner() {
    callSdk("gotoEnterAPPCetnerInGLThread");
}

void Account::showToolbar(bool show) {
    callSdk("showToolbarInGLThread", "(Z)V", {show});
}

void Account::showToolbar(bool show, _AccountToolBarPlace place) {
    callSdk("showToolbarInGLThread", "(ZI)V", {show, place});
}

const char* Account::textOf(const char* method) {
    textBuffer() = SdkJniHelper::getXXXReturnString(SdkJniHelper::getAccount().get(), kClass, method);
    return textBuffer().c_str();
}

const char* Account::getName() {
    return textOf("getName");
}

const char* Account::getId() {
    return textOf("getAccountId");
}

const char* Account::getSessionId() {
    return textOf("getSessionId");
}

const char* Account::getGender() {
    return textOf("getGender");
}

const char* Account::getFirstName() {
    return textOf("getFirstName");
}

const char* Account::getLastName() {
    return textOf("getLastName");
}

const char* Account::getLocale() {
    return textOf("getLocale");
}

const char* Account::getEmail() {
    return textOf("getEmail");
}

const char* Account::getProfileImage() {
    return textOf("getProfileImage");
}

const char* Account::getChannelId() {
    return textOf("getChannelId");
}

const char* Account::getChannelName() {
    return textOf("getChannelName");
}

const char* Account::getAppId() {
    return textOf("getAppId");
}

const char* Account::getAppKey() {
    return textOf("getAppKey");
}

const char* Account::getOtherInfo(const char* key) {
    textBuffer() = SdkJniHelper::getOtherInfo(SdkJniHelper::getAccount().get(), kClass, key);
    return textBuffer().c_str();
}

void Account::setOtherInfo(const char* key, const char* value) {
    SdkJniHelper::setOtherInfo(SdkJniHelper::getAccount().get(), kClass, key, value);
}

void Account::callFuntionBegin() {
    SdkJniHelper::callFuntionBegin(SdkJniHelper::getAccount().get(), kClass);
}

void Account::addFunctionParam(const char* name, const char* value) {
    SdkJniHelper::addFunctionParam(SdkJniHelper::getAccount().get(), kClass, name, value);
}

void Account::callFunction(const char* name) {
    SdkJniHelper::callFunction(SdkJniHelper::getAccount().get(), kClass, name);
}

void Account::callFunctionEnd() {
    SdkJniHelper::callFunctionEnd(SdkJniHelper::getAccount().get(), kClass);
}

void Account::setDefaultAccountSDKByClassName(const char* className) {
    SdkJniHelper::setDefaultXXXSDKByClassName("setDefaultAccountSDKByClassName", className);
}

void Account::setDelegate(AccountDelegate* delegate) {
    if (delegate == m_delegate)
        return;
    holdDelegate(delegate);
    dropDelegate(std::exchange(m_delegate, delegate));
}

void Account::addFriend(AccountFriend* accountFriend) {
    if (accountFriend)
        m_friends.emplace_back(accountFriend);
}

AccountFriend* Account::getFriend(int index) const {
    if (index < 0 || index >= getFriendCount())
        return nullptr;
    return m_friends[static_cast<std::size_t>(index)];
}

bool Account::reloadFriends() {
    clean();
    const jni::LocalRef sdk = SdkJniHelper::getAccount();
    const int count = SdkJniHelper::getFriendCount(sdk.get());
    for (int i = 0; i < count; ++i) {
        if (!SdkJniHelper::canGetFriend())
            return false;
        const jni::LocalRef javaFriend = SdkJniHelper::getFriend(sdk.get(), i);
        const RefPtr<AccountFriend> accountFriend = makeRef<AccountFriend>();
        accountFriend->setId(friendText(javaFriend.get(), "getId").c_str());
        accountFriend->setProfileImage(friendText(javaFriend.get(), "getProfileIamge").c_str());
        accountFriend->setName(friendText(javaFriend.get(), "getName").c_str());
        accountFriend->setGender(friendText(javaFriend.get(), "getGender").c_str());
        accountFriend->setFirstName(friendText(javaFriend.get(), "getFirstName").c_str());
        accountFriend->setMiddleName(friendText(javaFriend.get(), "getMiddleName").c_str());
        accountFriend->setLastName(friendText(javaFriend.get(), "getLastName").c_str());
        addFriend(accountFriend);
    }
    return true;
}

void AccountRunLoopObserver::operate() {
    Account* account = SDKCenter::getAccount();
    AccountDelegate* delegate = account->getDelegate();
    if (!delegate)
        return;
    // The delegate may replace itself from its callback, which would drop it while it runs.
    const RefPtr<const Ref> hold(dynamic_cast<const Ref*>(delegate));
    if (m_method == kDidLoginFinished) {
        if (account->reloadFriends())
            delegate->didLoginFinished(m_text.empty() ? nullptr : m_text.c_str());
    } else if (m_method == kDidLogoutFinished) {
        delegate->didLogoutFinished(m_value);
    } else if (m_method == kDidLoginCancel) {
        delegate->didLoginCancel();
    }
}

}  // namespace zavolo

namespace {

void postAccountResult(const char* method, std::string text, int value) {
    zavolo::postJavaReport(method, [&] { return new zavolo::AccountRunLoopObserver(method, std::move(text), value); });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_lib_x_AccountSDK_didLoginFinished(JNIEnv* env, jobject, jstring error) {
    postAccountResult(zavolo::kDidLoginFinished, engine::jni::toUtf8(env, error), 0);
}

JNIEXPORT void JNICALL Java_com_lib_x_AccountSDK_didLogoutFinished(JNIEnv*, jobject, jint from) {
    postAccountResult(zavolo::kDidLogoutFinished, "", from);
}

JNIEXPORT void JNICALL Java_com_lib_x_AccountSDK_didLoginCancel(JNIEnv*, jobject) {
    postAccountResult(zavolo::kDidLoginCancel, "", 0);
}

}  // extern "C"
