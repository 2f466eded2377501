#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"
#include "hall/data/clubs/ClubMessages.h"

namespace engine {
class Button;
class ListView;
class Payload;
}  // namespace engine

namespace zavolo {

// One club of the official or the recommended list: its picture, name, member count and introduction, from the
// server's record, of which it keeps its own copy. A tap opens the club's detail screen, from which the user may
// ask to join, unless the list's tap guard says the finger was scrolling. GL thread only.
class RecommendClubItem : public Layout {
public:
    static RecommendClubItem* create(const wire::CMD_SC_GetGMClubListBack& record, std::function<bool()> mayTap);

    RecommendClubItem() = default;
    ~RecommendClubItem() override;

    virtual bool initWithInfo(const wire::CMD_SC_GetGMClubListBack& record, std::function<bool()> mayTap);

    // Puts a list of suggested clubs (a reply lent as `ReceivedRecords`) at the end of `list`: a header with
    // `title`, then a row for each club in the order received. The rows added; none, and no header, when the
    // reply is not a whole number of records.
    static std::vector<RecommendClubItem*> appendSection(ListView& list, const std::string& title,
                                                         const Payload& payload, const std::function<bool()>& mayTap);

    int clubID() const { return m_record.clubID; }

private:
    void onClickClubItem();

    wire::CMD_SC_GetGMClubListBack m_record{};
    Button* m_button = nullptr;
};

}  // namespace zavolo
