#pragma once

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace zavolo {

// One member's round picture in a club's member strip or founder row, of the size of the default head picture. It
// carries the two head values of the member record, which nothing shows. GL thread only.
class clubMemberHeadItem : public Layer {
public:
    static constexpr const char* kSizePicture = "res/common/myclub/headDefault.png";

    // Null when it cannot be set up.
    static clubMemberHeadItem* create(int first, int second, int userID);

    bool initWithInfo(int first, int second, int userID);
    int getUserID() const { return m_userID; }

private:
    int m_first = 0;
    int m_second = 0;
    int m_userID = 0;
};

}  // namespace zavolo
