#pragma once

#include <map>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

class RecommendClubItem;
class RedSign;

// The hall's contacts tab: the ways to add a friend, to the user's friends and to the user's clubs, the last two
// with a red dot while friend requests or club messages wait, and below them the official and the recommended clubs
// that the server suggests, each list under its header in the order the answers come, once in the tab's life. The
// tab asks for its own data when it is built and follows the unread counts for as long as it lives, which is as long
// as the hall. GL thread only.
class MyContactView : public Layer {
public:
    static constexpr const char* kLayout = "res/ContactLayer.csb";

    static MyContactView* create();

    MyContactView() = default;
    ~MyContactView() override;

    bool init() override;

    // Whether a club row may act on a tap now.
    bool getClickItemFlag() const;
    // The club rows of both lists, by club id; the first row of an id.
    const std::map<int, RecommendClubItem*>& clubRows() const { return m_clubRows; }

private:
    void bindEntry(const char* ground, const char* button, const char* word, const char* textKey, const char* view);
    void onNewFriendNewMsgBack();
    void onClubNewMsgBack();
    void addSection(std::string_view notificationName, const char* textKey, const Payload& payload);

    Node* m_root = nullptr;
    ListView* m_list = nullptr;
    RedSign* m_friendSign = nullptr;
    RedSign* m_clubSign = nullptr;
    std::map<int, RecommendClubItem*> m_clubRows;
};

}  // namespace zavolo
