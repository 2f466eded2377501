#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"
#include "hall/data/clubs/ClubMessages.h"

namespace engine {
class Button;
}  // namespace engine

namespace zavolo {

// One club that a search found: its picture, name, member count and introduction, from the server's record, of
// which it keeps its own copy. A tap opens the club's detail screen, from which the user may ask to join, unless the
// list's tap guard says the finger was scrolling. GL thread only.
class SearchClubItem : public Layout {
public:
    static SearchClubItem* create(const wire::CMD_SC_SearchClubByAreaBack& record, std::function<bool()> mayTap);

    SearchClubItem() = default;
    ~SearchClubItem() override;

    virtual bool initWithInfo(const wire::CMD_SC_SearchClubByAreaBack& record, std::function<bool()> mayTap);

    int clubID() const { return m_record.clubID; }

private:
    void onClickClubItem();

    wire::CMD_SC_SearchClubByAreaBack m_record{};
    Button* m_button = nullptr;
};

}  // namespace zavolo
