#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "core/view/ViewManager.h"

namespace engine {
class Button;
class Layout;
class Node;
}  // namespace engine

namespace zavolo {

// What the club rows share, on the one club-row layout: the rows of the user's clubs, of the suggested clubs and of
// a search's results. Each kind of row keeps its own record and decides its mail button; here the common looks, the
// tap rule and the two places a club row or screen leads to. GL thread only.
struct ClubRow {
    static constexpr const char* kLayout = "res/ClubItem.csb";
    static constexpr const char* kHeaderLayout = "res/signItem.csb";
    static constexpr float kSeconds = 0.35F;

    struct Club {
        int id = 0;
        std::string name;
        int memberCount = 0;
        int memberLimit = 0;
        std::string introduction;
    };

    // Loads the row layout into `row` and sizes the row to it; the row's button "btnItem", which lets the list
    // under it scroll and runs `onTap` when `mayTap` (if given) allows, or null when the layout gives none.
    static Button* build(Layout& row, std::function<bool()> mayTap, std::function<void()> onTap);
    // The club's picture where "imgItem" marks it, its name and its introduction each cut to one line, and
    // "members/limit".
    static void show(Button& button, const Club& club);

    // A row that only sums the club up, with no mail button and no city: built, shown, and its button returned.
    static Button* buildSummary(Layout& row, const Club& club, std::function<bool()> mayTap,
                                std::function<void()> onTap);
    // The summary of a club record that names it, counts its members and gives its introduction.
    template <class Record>
    static Club of(const Record& record) {
        return {.id = record.clubID,
                .name = record.clubName.str(),
                .memberCount = record.memberCount,
                .memberLimit = record.memberLimit,
                .introduction = record.introduction.str()};
    }

    // A section's header for a list of clubs, with its title: a row of the header layout's size.
    static Layout* sectionHeader(const std::string& title);

    // The club's detail screen, as one who may ask to join it; `kind` says where the club was found.
    static void openDetail(int clubID, const std::string& name, const std::string& kind = "SearchClub");
    // The club's conversation.
    static void openChat(int clubID, const std::string& name, ViewManager::GotoType how = ViewManager::TreeLevel);
};

}  // namespace zavolo
