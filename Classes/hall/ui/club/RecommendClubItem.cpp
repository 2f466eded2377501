/*
 * Turns a reply of packed club records into a section of a list view, one header and then a row
 * for each record. appendSection checks the size of the bytes and create builds the rows. Each row
 * keeps its record for the tap that opens the club's detail screen.
 */
#include "hall/ui/club/RecommendClubItem.h"

#include "engine/base/Payload.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/data/ReceivedRecords.h"
#include "hall/ui/club/ClubRow.h"

namespace zavolo {

RecommendClubItem* RecommendClubItem::create(const wire::CMD_SC_GetGMClubListBack& record,
                                             std::function<bool()> mayTap) {
    auto* row = new RecommendClubItem();
    if (!row->initWithInfo(record, std::move(mayTap))) {
        // The row is not yet autoreleased, so a failed one has no other owner and is deleted here.
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

RecommendClubItem::~RecommendClubItem() = default;

bool RecommendClubItem::initWithInfo(const wire::CMD_SC_GetGMClubListBack& record, std::function<bool()> mayTap) {
    if (!Layout::init())
        return false;
    // Copied because onClickClubItem reads it long after the reply's bytes may be gone.
    m_record = record;
    m_button = ClubRow::buildSummary(*this, ClubRow::of(record), std::move(mayTap), [this] { onClickClubItem(); });
    return m_button != nullptr;
}

std::vector<RecommendClubItem*> RecommendClubItem::appendSection(ListView& list, const std::string& title,
                                                                 const Payload& payload,
                                                                 const std::function<bool()>& mayTap) {
    const auto* reply = payload.object<ReceivedRecords>();
    // A payload of another type counts as no bytes, which passes the size check and leaves a
    // header without rows.
    const ByteView bytes = reply ? reply->bytes() : ByteView();
    std::vector<RecommendClubItem*> rows;
    // A remainder means the bytes are not whole records. This is tested before the header is
    // added, so a rejected reply leaves the list as it was.
    if (bytes.size() % sizeof(wire::CMD_SC_GetGMClubListBack) != 0) {
        logError(
            "[error] RecommendClubItem::appendSection failed \"strlength % sizeof(CMD_SC_GetGMClubListBack) == 0\" "
            "({} bytes)",
            bytes.size());
        return rows;
    }
    list.pushBackItem(ClubRow::sectionHeader(title));
    for (const auto& record : readRecords<wire::CMD_SC_GetGMClubListBack>(bytes)) {
        if (RecommendClubItem* row = create(record, mayTap)) {
            list.pushBackItem(row);
            rows.push_back(row);
        }
    }
    return rows;
}

void RecommendClubItem::onClickClubItem() {
    ClubRow::openDetail(m_record.clubID, m_record.clubName.str());
}

}  // namespace zavolo
