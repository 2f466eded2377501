#pragma once

#include <string>

#include "hall/data/clubs/clubBaseInfo.h"

namespace zavolo {

// Opens a club's settings with the name and introduction that its owner starts editing from.
class clubSettingInfo : public clubBaseInfo {
public:
    static clubSettingInfo* create() { return make<clubSettingInfo>(); }

    std::string m_introduce;
};

}  // namespace zavolo
