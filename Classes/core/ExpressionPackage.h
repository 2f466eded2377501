#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"

namespace zavolo {

// The chat expressions: each has a word of the language table ("EXPS1" to "EXPS20"), which a message carries in
// square brackets, and an icon under "res/ui/expression/". The words are those of the language in force when the
// package is first used. GL thread only.
class ExpressionPackage : public Singleton<ExpressionPackage> {
public:
    static constexpr int kCount = 20;
    static constexpr const char* kIconFolder = "res/ui/expression/";

    ExpressionPackage();

    // The word of expression 1 to 20; "" for any other number.
    std::string getExpressionWord(int index) const;
    // The icon of the expression with that word, first in key order; "" when none has it.
    std::string getExpressIcoUrl(const std::string& word) const;

private:
    std::map<std::string, std::string> m_words;
    std::map<std::string, std::string> m_icons;
};

}  // namespace zavolo
