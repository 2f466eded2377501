/*
 * Puts join-request rows on a running scene and compares each row's accept button and control text
 * with the state its request came in. The fixture starts an empty scene first, because row() adds
 * its item to whichever scene is running. No server is involved: the answer is posted in-process,
 * and the row is then read again without being rebuilt.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/ui/club/ClubMessageItem.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

constexpr int kClub = 880;
constexpr int kEmil = 10005;

ClubMessageItem::Record request(int state) {
    ClubMessageItem::Record record{};
    record.clubID = kClub;
    record.userID = kEmil;
    record.name = "Emil";
    record.message = "Let me in";
    record.state = state;
    return record;
}

class ClubMessageItemTest : public EngineTest {
protected:
    ClubMessageItemTest() {
        auto* scene = make<Scene>();
        director().runWithScene(scene);
        step();
    }

    // The row on the stage, where it hears the answers.
    ClubMessageItem* row(int state) {
        ClubMessageItem* item = ClubMessageItem::create(request(state), true);
        director().runningScene()->addChild(item);
        return item;
    }
    static Text* control(const ClubMessageItem& item) { return child<Text>(item, "tfControl"); }
    static bool waits(const ClubMessageItem& item) { return child<Button>(item, "btnAccept")->isVisible(); }
    static std::string text(const char* key) { return Languages::getInstance()->getStringForKey(key); }
};

// A request that came answered says how; one that waits offers the answers, and once accepted from the row says so.
TEST_F(ClubMessageItemTest, ARequestShowsItsAnswerOrTheButtonsThatGiveOne) {
    struct Case {
        int state;
        bool waiting;
        const char* answerKey;
    };
    for (const Case c : {Case{ClubMessageItem::Record::Pending, true, nullptr},
                         Case{ClubMessageItem::Record::Accepted, false, "AlreadyAdded"},
                         Case{ClubMessageItem::Record::Refused, false, "AlreadyRefuse"}}) {
        ClubMessageItem* item = row(c.state);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(waits(*item), c.waiting) << c.state;
        EXPECT_EQ(control(*item)->isVisible(), !c.waiting) << c.state;
        // Pending has no key, so for that state only the hidden control is checked and not its
        // words.
        if (c.answerKey)
            EXPECT_EQ(control(*item)->string(), text(c.answerKey)) << c.state;
    }

    ClubMessageItem* waiting = row(ClubMessageItem::Record::Pending);
    wire::CMD_SC_GetClubMemberInfoBack member{};
    // Only the user is filled in, the same one as in the request; the other fields keep their
    // defaults.
    member.userID = kEmil;
    post(notification::kClubAddUserUpdate, bytesOf(member));
    EXPECT_FALSE(waits(*waiting));
    // The words depend on the route: AlreadyAccept for an answer that reaches a waiting row,
    // AlreadyAdded for a request that came already accepted.
    EXPECT_EQ(control(*waiting)->string(), text("AlreadyAccept"));
}

}  // namespace
}  // namespace zavolo
