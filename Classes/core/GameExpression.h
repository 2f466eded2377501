#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"

namespace zavolo {

// The pictures of the expressions that players send at the table, by id 1 to 12. GL thread only.
class GameExpression : public Singleton<GameExpression> {
public:
    static constexpr int kCount = 12;

    GameExpression();

    // The picture of expression `id`; "" for any other id.
    std::string getExpressIcoUrl(int id) const;

private:
    std::map<int, std::string> m_pictures;
};

}  // namespace zavolo
