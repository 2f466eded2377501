#include "platform/QzNotification.h"

#include "core/VxRunLoop.h"
#include "core/util/XmlAnalyser.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "net/web/MyHttpRequest.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "net/web/WebApiSign.h"
#include "platform/JavaExport.h"
#include "platform/QzNotificationAndroid.h"

namespace zavolo {
namespace {

struct NotificationInstance {
    RefPtr<QzNotification> notification = RefPtr<QzNotification>::adopt(new QzNotificationAndroid);
};

}  // namespace

QzNotification* QzNotification::getInstance() {
    return Services::get<NotificationInstance>().notification;
}

QzNotification::~QzNotification() = default;

std::string QzNotification::storePath() {
    return files().writablePath() + kStoreName;
}

void QzNotification::devTokenToServer(int memberId, const std::string& os) {
    if (m_devToken.empty())
        return;
    m_memberId = memberId;
    if (monitorTokenExist())
        return;
    // The token comes from outside, so it stands form-encoded in the URL; the hash covers it as it is.
    WebApiSign::Form form;
    form.add("mid", memberId).addTyped("os", os).addTyped("token", m_devToken);
    MyHttpRequest::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), kPath, form), kCommand, this,
                               &QzNotification::onHttpDevTokenCallback);
}

bool QzNotification::monitorTokenExist() {
    const RefPtr<XmlAnalyser> store = makeRef<XmlAnalyser>(storePath());
    return store->getStringMapData().contains(std::to_string(m_memberId));
}

void QzNotification::onHttpDevTokenCallback(engine::HttpClient* /*client*/, const engine::HttpResponse& response) {
    if (!response.succeeded)
        return;
    const WebApiReply reply(response.body);
    if (!reply.succeeded())
        return;
    makeRef<XmlAnalyser>(storePath())->setStringKeyValue(std::to_string(m_memberId), m_devToken);
}

void NotificationRunLoopParams::operate() {
    if (m_method == kMethod)
        m_notification->didNoticeFireBaseInstanceID(m_token);
}

}  // namespace zavolo

extern "C" JNIEXPORT void JNICALL Java_com_lib_sdk_firebase_MyFirebaseInstanceIDService_noticeFireBaseInstanceIDService(
    JNIEnv* env, jobject, jstring token) {
    zavolo::postJavaReport("MyFirebaseInstanceIDService::noticeFireBaseInstanceIDService", [&] {
        return new zavolo::NotificationRunLoopParams(engine::jni::toUtf8(env, token),
                                                     zavolo::QzNotification::getInstance());
    });
}
