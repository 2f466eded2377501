#pragma once

#include <string>

#include "core/view/SwipeList.h"
#include "hall/data/clubs/ClubMessages.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace zavolo {

// One request to join a club: the applicant's picture, name and message, with Approve and Decline while it waits,
// or the answer once it has one. Every row slides left to uncover a button that deletes the request from the
// club's list; the row goes when the server confirms. An answer to a waiting request takes one from the club's count
// of new requests; an answered one counts no more. GL thread only.
class ClubMessageItem : public SwipeListRow {
public:
    static constexpr const char* kLayout = "res/clubVerificationItem.csb";
    using Record = wire::CMD_SC_GetClubApplyListBack;

    // `canAccept`: whether the club had room when the list was opened.
    static ClubMessageItem* create(const Record& record, bool canAccept);

    ClubMessageItem() = default;
    ~ClubMessageItem() override;

    virtual bool initWithInfo(const Record& record, bool canAccept);
    void onEnter() override;
    void onExit() override;

    int getFriendId() const { return m_record.userID; }
    int getState() const { return m_record.state; }
    bool isPending() const { return m_record.state == Record::Pending; }

    std::string swipeKey() const override { return std::to_string(getFriendId()); }
    void doClick(Vec2 point) override;

private:
    void showState(const char* acceptedKey);
    void observeAnswers();
    void onClickAccept();
    void onClickRefuse();
    void onClickDelete();
    // The server admitted the applicant, or the refusal went out.
    void answered(int userID, Record::State state);

    Record m_record{};
    bool m_canAccept = false;
    Node* m_root = nullptr;
    Node* m_item = nullptr;
    Button* m_accept = nullptr;
    Button* m_refuse = nullptr;
    Text* m_control = nullptr;
};

}  // namespace zavolo
