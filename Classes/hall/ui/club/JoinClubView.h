#pragma once

#include "core/view/ViewBase.h"

namespace engine {
class ListView;
class TextField;
}  // namespace engine

namespace zavolo {

// "JoinClubView", where the user finds a club to join: a search bar for a club's name, which opens the results,
// and under it the official and the featured clubs that the server suggests, each list under its header in the
// order the lists come. A tap on a club opens its detail screen, from which the user may ask to join. GL thread
// only.
class JoinClubView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/IntoClubLayer.csb";
    static constexpr int kSearchBytes = 64;

    static JoinClubView* create();

    ~JoinClubView() override;

    bool init() override;

private:
    void getOfficialCallBack(const Payload& payload);
    void getRecommendCallBack(const Payload& payload);
    bool getClickItemFlag() const;
    void onClickSearchClub();

    TextField* m_search = nullptr;
    ListView* m_list = nullptr;
};

}  // namespace zavolo
