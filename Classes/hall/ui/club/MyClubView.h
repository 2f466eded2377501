#pragma once

#include <vector>

#include "core/view/ViewBase.h"

namespace engine {
class ScrollView;
}  // namespace engine

namespace zavolo {

class ClubFunLayer;
class ClubItem;

// "MyClubView", the clubs that the user belongs to, from the club store, grouped by region: a tap on one opens its
// conversation. The "+" in the bar drops a menu to create a club or find one to join. The rows follow the store's
// list; while it holds no club the screen asks for the list each time it is shown. GL thread only.
class MyClubView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/MyClubLayer.csb";
    static constexpr const char* kRowLayout = "res/ClubItem.csb";

    static MyClubView* create();

    ~MyClubView() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;

    const std::vector<ClubItem*>& rows() const { return m_rows; }

private:
    void initClubList();
    void cleanClubList();
    bool getClickItemFlag() const;
    void onClickClubFun();
    void removeClubFun();

    ClubFunLayer* m_clubFun = nullptr;
    Node* m_root = nullptr;
    ScrollView* m_scroll = nullptr;
    Node* m_emptyHint = nullptr;
    Size m_innerSize;
    std::vector<ClubItem*> m_rows;
};

}  // namespace zavolo
