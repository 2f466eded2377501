#include "engine/Engine.h"
#include "engine/ui/ListView.h"
#include "hall/ui/friends/ContactMailLayer.h"
#include "platform/Contact.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr int kContacts = 45;
constexpr int kFinger = 7;

// The phone-contacts screen over a phone book of 45 people.
class ContactMailLayerTest : public HallRoad {
protected:
    ~ContactMailLayerTest() override { Contact::getInstance()->cleanContactList(); }

    // The screen, opened once the bridge has read the book.
    void openOverTheBook() {
        openAsRoot("LoginView");
        Contact& contacts = *Contact::getInstance();
        contacts.cleanContactList();
        for (int i = 0; i < kContacts; ++i) {
            auto* info = make<ContactInfo>();
            info->setName(fmt::format("Player {:02}", i).c_str());
            info->setNumber(fmt::format("139{:08}", i).c_str());
            contacts.addContactInfo(info);
        }
        contacts.sortContactMailList();
        openAsRoot("ContactMailLayer");
    }
    ListView* people() const { return dynamic_cast<ListView*>(find("listNewFriend")); }

    // One finger that pushes the list, shown near its end, up past its bottom, and is then lifted or cancelled.
    void pushPastTheBottom(bool lifted) {
        people()->jumpToPercentVertical(90);
        const Vec2 from{375, 300};
        engine::input::touchBegan(kFinger, from);
        step();
        for (int i = 1; i <= 12; ++i) {
            engine::input::touchMoved(kFinger, from + Vec2{0, 60.0F * static_cast<float>(i)});
            step();
        }
        if (lifted)
            engine::input::touchEnded(kFinger, from + Vec2{0, 720});
        else
            engine::input::touchCancelled(kFinger);
        step(2);
    }
};

// A page comes for a finger lifted after the list reached its bottom, not for one whose touch was cancelled; that one
// leaves the page wanted, for the next finger lifted on the list.
TEST_F(ContactMailLayerTest, OnlyAFingerLiftedAfterTheBottomBuildsTheNextPage) {
    struct Case {
        const char* how;
        bool lifted;
        int rows;
    };
    for (const Case c : {Case{"lifted", true, 40}, Case{"cancelled", false, 20}}) {
        openOverTheBook();
        ASSERT_NE(people(), nullptr);
        ASSERT_EQ(people()->itemCount(), 20) << c.how;
        pushPastTheBottom(c.lifted);
        EXPECT_EQ(people()->itemCount(), c.rows) << c.how;
        advance(1);
        tapAt({375, 600});
        step(2);
        EXPECT_EQ(people()->itemCount(), 40) << c.how << ", then a tap";
    }
}

}  // namespace
}  // namespace zavolo
