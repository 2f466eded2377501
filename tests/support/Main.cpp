#include <gmock/gmock.h>

// The GL driver and the font libraries keep caches for the life of the process.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:_dri.so\nleak:libEGL\nleak:libdbus\n";
}

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" [[gnu::visibility("default")]] const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:suppressions=" ZAVOLO_SOURCE_DIR "/tests/support/ubsan.supp";
}

// The tests' web server is a library built without ThreadSanitizer: its worker threads hand each request on in code
// that the sanitizer does not see, so it would take the library's own accesses for races.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
