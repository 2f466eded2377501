#pragma once

#include <string>

#include "core/view/PagedList.h"
#include "core/view/ViewBase.h"
#include "hall/ui/club/clubSearchParames.h"

namespace engine {
class ListView;
}  // namespace engine

namespace zavolo {

// "SearchClubLayer", the clubs that match a search by name or by region, which it takes from the
// `clubSearchParames` it is opened with: ten at first and ten more each time the list is scrolled to its end, one
// page asked for at a time, until a page holds other than ten. An answer that cannot be read shows nothing and
// leaves the paging as it was. A tap on a club opens its detail screen. Coming back here keeps the results as they
// were. GL thread only.
class SearchClubLayer : public ViewBase {
public:
    static constexpr const char* kLayout = "res/clubcitySelectLayer.csb";
    static constexpr int kPageSize = 10;

    static SearchClubLayer* create();

    ~SearchClubLayer() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    ListView* resultList() const { return m_list; }
    const PagedList& paging() const { return m_paging; }

private:
    void requestPage(int offset, int count);
    void loadSearchClubFinish(const Payload& payload);
    bool getClickItemFlag() const;

    std::string m_key;
    SearchClubType m_type = SearchByArea;
    ListView* m_list = nullptr;
    PagedList m_paging{kPageSize, [this](int offset, int count) { requestPage(offset, count); }};
    bool m_hasSearch = false;
    bool m_isParamTaken = false;
};

}  // namespace zavolo
