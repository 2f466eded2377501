/*
 * Runs every linked test, with GoogleMock set up before them.
 */
#include <gmock/gmock.h>

#include "tests/support/SanitizerOptions.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
