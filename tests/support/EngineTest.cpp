/*
 * Checks the log as the fixture is destroyed: each distinct missing line adds one failure, before
 * HasFailure() decides on printing.
 */
#include "tests/support/EngineTest.h"

#include <iostream>

namespace zavolo {

EngineTest::~EngineTest() {
    const auto lines = logLines();
    for (const std::string& line : std::set(lines.begin(), lines.end())) {
        if (line.starts_with(kMissingPrefix))
            ADD_FAILURE() << line;
    }
    if (HasFailure()) {
        for (const std::string& line : lines)
            std::cerr << line << '\n';
    }
}

}  // namespace zavolo
