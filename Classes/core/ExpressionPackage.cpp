/*
 * Fills two maps under the same "EXPS" keys once, in the constructor; a number finds its word by
 * key, and a word finds its icon by a search.
 */
#include "core/ExpressionPackage.h"

#include "core/Languages.h"
#include "core/util/Format.h"

namespace zavolo {
namespace {

std::string keyOf(int index) {
    return formatText("EXPS%d", index);
}

}  // namespace

ExpressionPackage::ExpressionPackage() {
    for (int index = 1; index <= kCount; ++index) {
        const std::string key = keyOf(index);
        m_words.emplace(key, Languages::getInstance()->getStringForKey(key));
        m_icons.emplace(key, formatText("expression_%d@2x.png", index));
    }
}

std::string ExpressionPackage::getExpressionWord(int index) const {
    if (index < 1 || index > kCount)
        return "";
    return m_words.at(keyOf(index));
}

std::string ExpressionPackage::getExpressIcoUrl(const std::string& word) const {
    // A text missing from the language table is stored as "", which an empty word would match.
    if (word.empty())
        return "";
    // Keys sort as text, "EXPS10" before "EXPS2", which decides between expressions with the same
    // word.
    for (const auto& [key, expressionWord] : m_words) {
        if (expressionWord == word)
            return kIconFolder + m_icons.at(key);
    }
    return "";
}

}  // namespace zavolo
