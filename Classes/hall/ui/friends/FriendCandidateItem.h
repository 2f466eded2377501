#pragma once

#include <functional>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"

namespace engine {
class Button;
class ImageView;
class Text;
}  // namespace engine

namespace zavolo {

// What the rows of the lists that find friends elsewhere (the phone's contacts and the social-network account's
// friends) share: the row's layout with the person's name, the place of their picture, the add button and the words
// that they are a friend already. The row itself does not take taps, so the list under it still scrolls. GL thread
// only.
class FriendCandidateItem : public Layout {
public:
    using AddCallback = std::function<void(int memberID, const char* name)>;

protected:
    // Shows `layout` as the row, with `name`; the add button calls onClickAdd. False when the layout or one of
    // its parts is missing.
    bool initRow(const char* layout, const char* name, AddCallback onAdd);
    virtual void onClickAdd() = 0;

    Node* m_root = nullptr;
    Button* m_item = nullptr;
    ImageView* m_headIcon = nullptr;
    Button* m_add = nullptr;
    Text* m_state = nullptr;
    AddCallback m_onAdd;
};

}  // namespace zavolo
