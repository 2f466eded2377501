#include "tests/journeys/ChatJourney.h"

namespace zavolo {
namespace {

// Runs under tests/engine/io/keyring.sh, with a real keyring that keeps the password for the data folder.
using SavedAccountJourney = ChatJourney;

TEST_F(SavedAccountJourney, TheAccountTheHistoryAndTheCountsComeBackWhenTheClientStartsAgain) {
    ASSERT_NO_FATAL_FAILURE(adaSignsIn(true));
    tap("chb_moments");
    brunoSays("Table at nine?");
    ASSERT_TRUE(waitUntil([&] { return brunoRow() != nullptr; }));
    tapRow(*brunoRow());
    EXPECT_EQ(bubbles(), 1);
    tap("btn_back");
    advance(1);
    brunoSays("Bring the cards");
    brunoSays("And Chen");
    ASSERT_TRUE(waitUntil([&] { return rowCount() == "2"; }));

    // Closed and opened again on the same data folder: the form is filled in, phone and password, and one tap signs
    // in.
    MainMessageController::getInstance()->stop();
    restartEngine();
    setUpClient();
    ASSERT_NO_FATAL_FAILURE(adaSignsIn(false, false));
    ASSERT_TRUE(waitUntil([&] { return notices() && brunoRow() && rowCount() == "2"; }));
    EXPECT_EQ(badge(), badgeFor(2));
    tapRow(*brunoRow());
    ASSERT_TRUE(waitUntil([&] { return bubbles() == 3; })) << bubbles();
    EXPECT_EQ(badge(), badgeFor(0));
}

}  // namespace
}  // namespace zavolo
