#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"

namespace engine {
class Button;
}  // namespace engine

namespace zavolo {

class FriendData;

// One friend of a friend list: picture, nickname, signature and when the friend last signed in. A tap opens the
// friend's profile, unless the list's tap guard says the finger was scrolling or the friend is no longer one. The
// row keeps its friend's record. GL thread only.
class ContactFriendItem : public Layout {
public:
    static constexpr const char* kLayout = "res/friendItem.csb";

    static ContactFriendItem* create(FriendData* data, std::function<bool()> mayTap);

    ContactFriendItem() = default;
    ~ContactFriendItem() override;

    virtual bool initWithInfo(FriendData* data, std::function<bool()> mayTap);

private:
    void onClickFriend();

    Button* m_button = nullptr;
    RefPtr<FriendData> m_data;
    std::function<bool()> m_mayTap;
};

}  // namespace zavolo
