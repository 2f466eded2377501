#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/Sandbox.h"

namespace zavolo {

// A test in a Sandbox. It fails when it runs into a missing layout, widget, picture, sound or text (a test that means
// to calls clearLog() afterwards), and prints the log when it has failed.
class EngineTest : public testing::Test, public Sandbox {
public:
    ~EngineTest() override;
};

}  // namespace zavolo
