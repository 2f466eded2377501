#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"
#include "hall/data/clubs/ClubData.h"

namespace engine {
class Button;
}  // namespace engine

namespace zavolo {

class RedSign;

// One of the user's clubs: its picture, name, introduction and member count. A tap opens the club's conversation,
// unless the list's tap guard says the finger was scrolling. For a club that the user created, a mail button leads
// to the club's membership requests, with a red dot while some are unread. It holds its club. GL thread only.
class ClubItem : public Layout {
public:
    static ClubItem* create(ClubData* data, std::function<bool()> mayTap);

    ClubItem() = default;
    ~ClubItem() override;

    virtual bool initWithInfo(ClubData* data, std::function<bool()> mayTap);

    int clubID() const { return m_club ? m_club->getClubID() : 0; }

private:
    void onClickClubItem();
    void onClickMailItem();
    void onRefreshMsgBack(int clubID);

    RefPtr<ClubData> m_club;
    Button* m_button = nullptr;
    RedSign* m_sign = nullptr;
};

}  // namespace zavolo
