/*
 * Turns the account's friend list into rows and then upgrades some of them from a web reply. The
 * rows are indexed by social-network id in m_rows, the key on which the reply's entries are
 * matched to them. A matched row gets its member id, and its add button leads through
 * friendItemAddClick to the shared request slot.
 */
#include "hall/ui/friends/FaceBookFriendLayer.h"

#include "core/Languages.h"
#include "core/util/JsonHelper.h"
#include "core/util/Util.h"
#include "core/view/TopBar.h"
#include "engine/io/HttpClient.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/ui/friends/FaceBookFriendItem.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "hall/ui/friends/PeopleList.h"
#include "net/web/MyHttpCenter.h"
#include "net/web/MyHttpRequest.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiSign.h"
#include "platform/Account.h"
#include "platform/AccountFriend.h"
#include "platform/SDKCenter.h"

namespace zavolo {

FaceBookFriendLayer* FaceBookFriendLayer::create() {
    return make<FaceBookFriendLayer>();
}

FaceBookFriendLayer::~FaceBookFriendLayer() {
    // Requests are registered with this object as their target, so they are withdrawn before it
    // goes; a late reply would otherwise call a member of a destroyed screen.
    MyHttpCenter::getInstance()->removeAllHttpReqs(this);
}

bool FaceBookFriendLayer::init() {
    if (!ViewBase::init())
        return false;
    m_list = addPeopleList(*this, text("FriendsFBFriendsTXT"));
    if (!m_list)
        return false;

    initFaceBookFriendList();
    return true;
}

// Every friend shows by name at once; the look-up goes out even for none.
void FaceBookFriendLayer::initFaceBookFriendList() {
    const Account& account = *SDKCenter::getAccount();
    showEmptyPeopleList(*this, account.getFriendCount() == 0, kEmptyPicture, text("SocialFriendListEmpty"));
    std::vector<std::string> ids;
    for (int i = 0; i < account.getFriendCount(); ++i) {
        const AccountFriend* social = account.getFriend(i);
        // The id is taken before the row is made, so a friend whose row fails is still looked up;
        // the reply then finds no row for that id and skips it.
        ids.emplace_back(social->getId());
        FaceBookFriendItem* row = FaceBookFriendItem::create(
            i, [this](int memberID, const char* name) { friendItemAddClick(memberID, name); });
        if (!row)
            continue;
        m_list->insertItem(row, m_list->itemCount());
        // try_emplace keeps the first row for a repeated id. A second row with the same id stays
        // in the list, showing its name alone.
        m_rows.try_emplace(ids.back(), row);
    }
    WebApiSign::Form form;
    form.addTypedList("fbids", ids);
    MyHttpRequest::createByGet(WebApiSign::url(WebApiConfig::accountBaseUrl(), kLookupPath, form), kLookupCommand, this,
                               &FaceBookFriendLayer::didGetMemberIdByFaceBookId);
}

void FaceBookFriendLayer::didGetMemberIdByFaceBookId(HttpClient* /*client*/, const HttpResponse& response) {
    if (!response.succeeded)
        return;
    const JsonHelper reply(response.body);
    // A reply without an errcode counts as 0 and goes on; just a negative code ends the handling
    // here.
    if (reply.getInt("errcode", 0) < 0)
        return;
    const JsonHelper::Value& data = reply.getJsonObject("data");
    if (!data.IsArray())
        return;
    for (const JsonHelper::Value& member : data.GetArray()) {
        // Both ids must be JSON strings. An entry with a numeric mid, for instance, is passed
        // over, and the entries after it are still read.
        if (!member.IsObject() || !member.HasMember("fbid") || !member["fbid"].IsString() || !member.HasMember("mid") ||
            !member["mid"].IsString())
            continue;
        const auto found = m_rows.find(member["fbid"].GetString());
        // An id that does not read, or reads as out of range, is no member the player could ask.
        const int memberId = Util::leadingNumber({member["mid"].GetString(), member["mid"].GetStringLength()});
        if (found != m_rows.end() && memberId > 0)
            found->second->setUserID(memberId);
    }
}

void FaceBookFriendLayer::friendItemAddClick(int memberID, const char* name) {
    m_request.toggle(FriendVerificationLayer::recordFor(memberID, name));
}

}  // namespace zavolo
