#pragma once

#include <map>
#include <string>

#include "core/view/ViewBase.h"
#include "hall/ui/friends/FriendRequestSlot.h"

namespace engine {
class HttpClient;
class ListView;
struct HttpResponse;
}  // namespace engine

namespace zavolo {

class FaceBookFriendItem;

// "FaceBookFriendLayer", the friends that the social-network account service reported at the last sign-in through
// it. Every friend gets a row at once; the account service is then asked which of them are members, and the rows of
// members show whether they can be asked to be friends. A reply that comes after the screen has gone is dropped.
// GL thread only.
class FaceBookFriendLayer : public ViewBase {
public:
    static constexpr const char* kLookupPath = "/api/fb/getFriendsMID";
    static constexpr const char* kLookupCommand = "GetUserByFaceBook";
    // Over the list while the social account has no friends.
    static constexpr const char* kEmptyPicture = "res/ui/friends/ico_social.png";

    static FaceBookFriendLayer* create();

    ~FaceBookFriendLayer() override;
    bool init() override;

    const FriendRequestSlot& requestSlot() const { return m_request; }

protected:
    virtual void didGetMemberIdByFaceBookId(HttpClient* client, const HttpResponse& response);

private:
    void initFaceBookFriendList();
    void friendItemAddClick(int memberID, const char* name);

    ListView* m_list = nullptr;
    FriendRequestSlot m_request{*this};
    std::map<std::string, FaceBookFriendItem*> m_rows;
};

}  // namespace zavolo
