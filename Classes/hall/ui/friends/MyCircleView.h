#pragma once

#include "core/view/ViewBase.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

// The frame of the user's circles: a bar with the way back and the word to create a circle, above the list of
// circles. No name opens it yet, the list stays empty, saying so, and creating a circle does nothing; the circle
// store is not read. GL thread only.
class MyCircleView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/NewFriendLayer.csb";
    static constexpr const char* kEmptyPicture = "res/ui/common/group_ico@2x.png";

    static MyCircleView* create();

    ~MyCircleView() override;

    bool init() override;

    ListView* list() const { return m_list; }

private:
    void onClickCreateNewCircle();

    Node* m_root = nullptr;
    ListView* m_list = nullptr;
};

}  // namespace zavolo
