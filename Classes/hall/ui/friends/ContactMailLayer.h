#pragma once

#include <map>
#include <string>

#include "core/view/ViewBase.h"
#include "hall/ui/friends/FriendRequestSlot.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

class ContactMailItem;

// "ContactMailLayer", the phone's contacts, members first: a member who is not a friend yet can be asked, anyone
// else invited by SMS. The phone-contacts bridge reads the address book and looks the numbers up, then announces
// its list; the screen shows it in pages of 20, and adds the next page when the finger lifts after the list has
// reached its bottom; a touch that is cancelled instead adds none. Until the first list has come the loading indicator
// shows; a phone with no contacts says so once that wait is over. GL thread only.
class ContactMailLayer : public ViewBase {
public:
    static constexpr int kPageRows = 20;
    // After a page is added, the row this far above the old end stands in the middle of the list.
    static constexpr int kRowsBack = 4;
    static constexpr int kLoadingSeconds = 15;
    // Over the list while the phone has no contacts, once nothing is awaited from the phone book.
    static constexpr const char* kEmptyPicture = "res/ui/friends/ico_phone_book.png";

    static ContactMailLayer* create();

    bool init() override;
    void onEnter() override;

    int shownCount() const { return m_shown; }
    const FriendRequestSlot& requestSlot() const { return m_request; }

private:
    void initContactMailList();
    void showEmpty();
    void listFingerLifted();
    void centreRow(int index);
    void friendItemAddClick(int memberID, const char* name);

    ListView* m_list = nullptr;
    FriendRequestSlot m_request{*this};
    std::map<std::string, ContactMailItem*> m_rows;
    int m_total = 0;
    int m_shown = 0;
    bool m_moreWanted = false;
    bool m_ready = true;
    bool m_fingerDown = false;
    // The loading indicator waits for the phone book.
    bool m_waitingForBook = false;
};

}  // namespace zavolo
