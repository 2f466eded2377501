#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/ZavoloConfig.h"
#include "core/view/IViewFactory.h"
#include "core/view/Loading.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/club/SearchClubLayer.h"
#include "net/web/WebApiConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "tests/journeys/StandInJourney.h"

namespace zavolo {

inline constexpr const char* kAdaNumber = "13800000001";
inline constexpr const char* kBrunoNumber = "13800000002";
inline constexpr int kChen = 10003;

// Players who sign in on a client that talks to the stand-in program and find, found and look for clubs by tapping
// and typing.
class ClubJourney : public StandInJourney {
protected:
    void open(const std::string& view) {
        views().GotoView(view, ViewManager::Default, 0);
        ASSERT_TRUE(waitForView(view));
    }

    // The names of the clubs that the search results show, in order.
    std::vector<std::string> results() const {
        std::vector<std::string> names;
        auto* screen = dynamic_cast<SearchClubLayer*>(views().GetCurrentView());
        for (int at = 0; screen && at < screen->resultList()->itemCount(); ++at)
            names.push_back(dynamic_cast<Text*>(screen->resultList()->item(at)->descendantByName("tfName"))->string());
        return names;
    }
    // With the clock standing still: a page asked for is given up once its wait has run out on the clock.
    [[nodiscard]] bool waitForResults(std::size_t count) {
        return waitUntil([&] { return results().size() == count; });
    }
    static SearchClubLayer* searchScreen() { return dynamic_cast<SearchClubLayer*>(views().GetCurrentView()); }
    void searchFor(std::string_view name) {
        open("JoinClubView");
        fill("editCludName", name);
        tap("btnSearch");
        ASSERT_TRUE(waitForView("SearchClubLayer"));
    }
};

}  // namespace zavolo
