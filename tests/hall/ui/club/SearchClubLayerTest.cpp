#include <string>
#include <vector>

#include "core/Notifications.h"
#include "core/view/PagedList.h"
#include "engine/ui/ListView.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/ui/club/SearchClubLayer.h"
#include "hall/ui/club/clubSearchParames.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallCommands.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// A run of search results, each club numbered from `first`.
std::vector<std::uint8_t> clubs(int first, int count) {
    std::vector<std::uint8_t> body;
    for (int at = first; at < first + count; ++at)
        append(body, bytesOf(wire::CMD_SC_SearchClubByAreaBack{
                         .clubID = at, .clubName = "Club " + std::to_string(at), .memberCount = 1, .memberLimit = 50}));
    return body;
}

// The search results on a live hall connection (peer 0 of the frame server), answered by hand.
class SearchClubLayerTest : public HallRoad {
protected:
    SearchClubLayerTest() {
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("MainView");
        views().GotoView("SearchClubLayer", clubSearchParames::create("deep", SearchByName), ViewManager::Default,
                         kSeconds);
        settle();
    }
    static SearchClubLayer* screen() { return dynamic_cast<SearchClubLayer*>(views().GetView("SearchClubLayer")); }
    int rows() const { return screen()->resultList()->itemCount(); }
    // The offsets of the name searches sent so far, once `count` have come.
    std::vector<int> asked(int count) {
        std::vector<int> offsets{-1};
        if (!waitForFrames(0, 104, 2, count))
            return offsets;
        for (const FrameServer::Frame& frame : hall.frames(0)) {
            if (frame.mainId == 104 && frame.subId == 2)
                offsets.push_back(readRecord<wire::SearchClubByNameReq>(frame.payload)->offset);
        }
        return offsets;
    }
    void answer(ByteView body) { ASSERT_TRUE(sendAnnounced(0, 104, 32, body, notification::kClubGetSearchUpdate)); }
    // Scrolls the list from its top to its bottom end, as a finger would.
    void reachBottom() {
        screen()->resultList()->jumpToTop();
        screen()->resultList()->scrollToBottom(0.2F);
        advance(0.5F);
    }
};

// Pages are asked for ten at a time, and only a page of ten lets another follow; an answer that cannot be read shows
// nothing and leaves the paging as it was, so that the next bottom asks for the same page again.
TEST_F(SearchClubLayerTest, OnlyAPageOfTenKeepsPagingOnAndAnUnreadableOneChangesNothing) {
    struct Case {
        const char* what;
        int records;
        int extraBytes;
        int rowsAfter;
        bool more;
    };
    for (const Case& each :
         {Case{"ten", 10, 0, 20, true}, Case{"seven", 7, 0, 17, false}, Case{"none", 0, 0, 10, false},
          Case{"eleven", 11, 0, 21, false}, Case{"a broken record", 10, 1, 10, true}}) {
        SCOPED_TRACE(each.what);
        views().Back(ViewManager::Default, 0);
        settle();
        const int before = hall.count(0, 104, 2);
        views().GotoView("SearchClubLayer", clubSearchParames::create("deep", SearchByName), ViewManager::Default, 0);
        settle();
        ASSERT_EQ(asked(before + 1).back(), 0);
        answer(clubs(1, 10));
        reachBottom();
        ASSERT_EQ(asked(before + 2).back(), 10);

        auto body = clubs(11, each.records);
        body.resize(body.size() + static_cast<std::size_t>(each.extraBytes));
        answer(body);
        clearLog();
        EXPECT_EQ(rows(), each.rowsAfter);
        EXPECT_EQ(screen()->paging().hasMore(), each.more);
        EXPECT_FALSE(screen()->paging().isWaiting());
        reachBottom();
        advance(1);
        if (each.more)
            EXPECT_EQ(asked(before + 3).back(), each.rowsAfter) << "the page after the rows shown";
        else
            EXPECT_EQ(hall.count(0, 104, 2), before + 2) << "nothing more is asked for";
    }
}

// A request that is never answered holds the paging up for a while only. Its answer is still shown when it comes
// late, before anything else was asked for; once the same page has been asked for again, the first of its two
// answers is taken and the other dropped.
TEST_F(SearchClubLayerTest, AnUnansweredPageIsAskedForAgainOnceItsWaitHasRunOut) {
    ASSERT_EQ(asked(1).back(), 0);
    answer(clubs(1, 10));
    reachBottom();
    ASSERT_EQ(asked(2).back(), 10);
    advance(PagedList::kAnswerWait - 2);
    reachBottom();
    EXPECT_EQ(hall.count(0, 104, 2), 2) << "still waiting";

    advance(2);
    EXPECT_FALSE(screen()->paging().isWaiting());
    answer(clubs(11, 10));
    EXPECT_EQ(rows(), 20) << "a late answer";
    EXPECT_TRUE(screen()->paging().hasMore());

    reachBottom();
    ASSERT_EQ(asked(3).back(), 20);
    advance(PagedList::kAnswerWait);
    reachBottom();
    EXPECT_EQ(asked(4).back(), 20) << "the same page, asked for again";
    answer(clubs(21, 10));
    answer(clubs(21, 10));
    EXPECT_EQ(rows(), 30) << "the page's two answers show it once";
    reachBottom();
    EXPECT_EQ(asked(5).back(), 30);
}

}  // namespace
}  // namespace zavolo
