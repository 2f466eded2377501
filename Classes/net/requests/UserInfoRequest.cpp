#include "net/requests/UserInfoRequest.h"

#include <fmt/format.h>

#include "net/web/WebApiConfig.h"
#include "net/web/WebApiSign.h"
#include "platform/GamePlugin.h"

namespace zavolo {
namespace {

std::string text(const char* value) {
    return value ? value : "";
}

std::string stringIn(const JsonHelper::Value& data, const char* key) {
    if (!data.IsObject())
        return "";
    const auto member = data.FindMember(key);
    return member != data.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

}  // namespace

UserInfoRequest::UserInfoRequest() {
    setShowLoading(true, true);
}

void UserInfoRequest::send(const char* tag, const char* path, const std::string* signedText) {
    if (tag)
        setTag(tag);
    setBaseUrl((WebApiConfig::accountBaseUrl() + path).c_str());
    if (signedText)
        addParam("hash", WebApiSign::hash(*signedText).c_str());
    startRequest();
}

void UserInfoRequest::getAccountImageUrl(int playerId) {
    addParam("type", "player");
    addParam("name", "get_login_channel_avatar");
    addParam("player_id", playerId);
    send("getAccountImageUrl", "/");
}

void UserInfoRequest::getFaceBookMemberID(const char* fbid, const char* email, const char* headimg) {
    addParam("fbid", fbid);
    addParam("email", email);
    addParam("headimg", headimg);
    const std::string signedText = fmt::format("email={}&fbid={}&headimg={}", text(email), text(fbid), text(headimg));
    send("getFaceBookMember", "/api/fb/login", &signedText);
}

void UserInfoRequest::getMemberIdByFaceBookId(const char* fbids) {
    addParam("fbids", fbids);
    const std::string signedText = fmt::format("fbids={}", text(fbids));
    send("getMemberIdByFaceBookId", "/api/fb/getFriendsMID", &signedText);
}

void UserInfoRequest::getMemberIdByPhoneNum(const char* clist, const char* signinKey) {
    // The key goes in the query, hashed as it is and encoded in the URL; the contact list is the POST body.
    const std::string key = text(signinKey);
    const std::string path = fmt::format("/api/member/getFriendsMID?signin_key={}&hash={}", WebApiSign::encode(key),
                                         WebApiSign::hash("signin_key=" + key));
    addParam("clist", clist);
    setIsUsePost(true);
    send("getMemberIdByPhoneNum", path.c_str());
}

void UserInfoRequest::getBackGroup(int mid) {
    addParam("mid", mid);
    const std::string signedText = fmt::format("mid={}", mid);
    send("getBackGroupImage", "/api/member/getbackimglist", &signedText);
}

void UserInfoRequest::deleteBackGroup(int id, const char* signinKey) {
    addParam("id", id);
    addParam("signin_key", signinKey);
    const std::string signedText = fmt::format("id={}&signin_key={}", id, text(signinKey));
    send("deleteBackGroupImage", "/api/member/delbackimg", &signedText);
}

void UserInfoRequest::getHeadIconUrl(int mids) {
    addParam("mids", mids);
    const std::string signedText = fmt::format("mids={}", mids);
    send("getHeadIcon", "/api/member/getheadimg", &signedText);
}

void UserInfoRequest::getClubIconUrl(const char* cids) {
    addParam("cids", cids);
    const std::string signedText = fmt::format("cids={}", text(cids));
    send("getClubIcon", "/api/club/getheadimgs", &signedText);
}

void UserInfoRequest::getClubBackGroup(int cid) {
    addParam("cid", cid);
    const std::string signedText = fmt::format("cid={}", cid);
    send("getClubBackGroupUrl", "/api/club/getbackimglist", &signedText);
}

void UserInfoRequest::deleteClubBackGroup(int id, const char* signinKey) {
    addParam("id", id);
    addParam("signin_key", signinKey);
    const std::string signedText = fmt::format("id={}&signin_key={}", id, text(signinKey));
    send("deleteClubBackGroupImage", "/api/club/delbackimg", &signedText);
}

void UserInfoRequest::deleteClub(int cid, const char* signinKey) {
    addParam("cid", cid);
    addParam("signin_key", signinKey);
    send("deleteClub", "/api/club/delbackimg");
}

void UserInfoRequest::sendCrashData(const char* errorInfo) {
    addParam("gid", GamePlugin::getInstance()->getGameEdition().c_str());
    addParam("error_info", errorInfo);
    setBaseUrl((WebApiConfig::collectionBaseUrl() + "/error/push").c_str());
    startRequest();
}

void UserInfoRequest::parseJson(const JsonHelper::Value& data) {
    UserInfoRequestDelegate* delegate = m_delegate.get();
    if (isCurTag("bind")) {
        if (delegate)
            delegate->didBind();
    } else if (isCurTag("getProfit")) {
        if (delegate)
            delegate->didGetProfit();
    } else if (isCurTag("getAccountImageUrl")) {
        const std::string avatar = stringIn(data, "avatar");
        if (!avatar.empty())
            logInfo("getAccountImageUrl {}", avatar);
        if (delegate)
            delegate->didGetAccountImageUrl(true, avatar.c_str());
    } else if (!delegate) {
        return;
    } else if (isCurTag("getMemberIdByFaceBookId")) {
        delegate->didGetMemberIdByFaceBookId(data);
    } else if (isCurTag("getMemberIdByPhoneNum")) {
        delegate->didGetMemberIdByPhoneNum(data);
    } else if (isCurTag("getBackGroupImage")) {
        delegate->didGetBackGroupImageUrl(data);
    } else if (isCurTag("deleteBackGroupImage")) {
        delegate->didDeleteBackGroupImage(true);
    } else if (isCurTag("getHeadIcon")) {
        delegate->didGetHeadIconUrl(data);
    } else if (isCurTag("getClubIcon")) {
        delegate->didGetClubIconUrl(data);
    } else if (isCurTag("getClubBackGroupUrl")) {
        delegate->didGetClubBackGroupIconUrl(data);
    } else if (isCurTag("deleteClubBackGroupImage")) {
        delegate->didDeleteClubBackImage(true);
    }
}

void UserInfoRequest::didRequestFailed(int /*code*/) {
    UserInfoRequestDelegate* delegate = m_delegate.get();
    if (!delegate)
        return;
    if (isCurTag("getAccountImageUrl"))
        delegate->didGetAccountImageUrl(false, "");
    else if (isCurTag("deleteBackGroupImage"))
        delegate->didDeleteBackGroupImage(false);
}

}  // namespace zavolo
