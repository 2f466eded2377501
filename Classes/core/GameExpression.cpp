/*
 * Fills the map of picture paths once, in the constructor; lookups use find(), so an unknown id
 * adds no entry.
 */
#include "core/GameExpression.h"

#include "core/util/Format.h"

namespace zavolo {

GameExpression::GameExpression() {
    for (int id = 1; id <= kCount; ++id)
        m_pictures.emplace(id, formatText("res/ui/texasholdem/gameexpression/expression_%d@2x.png", id));
}

std::string GameExpression::getExpressIcoUrl(int id) const {
    const auto found = m_pictures.find(id);
    return found == m_pictures.end() ? "" : found->second;
}

}  // namespace zavolo
