#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

enum SearchClubType : int { SearchByArea = 0, SearchByName = 1 };

// What a search for clubs looks for: a club name or a region code. The opener hands it to the search results
// screen, which keeps its own copy; counted, as everything that the view manager carries is.
class clubSearchParames : public Ref {
public:
    static clubSearchParames* create(std::string key, SearchClubType type) {
        auto* search = make<clubSearchParames>();
        search->m_key = std::move(key);
        search->m_type = type;
        return search;
    }

    std::string m_key;
    SearchClubType m_type = SearchByArea;
};

}  // namespace zavolo
