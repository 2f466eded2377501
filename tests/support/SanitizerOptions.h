#pragma once

// The sanitizers' defaults for a test program. Included once, by the file that holds the program's entry point.

// The GL driver and the font libraries keep caches for the life of the process.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:_dri.so\nleak:libEGL\nleak:libdbus\n";
}

// The leak check reads the thread-local blocks of libraries loaded at run time (the GL driver's) from a record
// that the address sanitizer keeps of them. With this C library that record now and then holds a block at a bogus
// address, more often on a busy machine, and the check then crashes the program after all of its tests have passed.
// It is not kept: those libraries' blocks go unread, and what the driver allocates is left out of the check anyway.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" [[gnu::visibility("default")]] const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:suppressions=" ZAVOLO_SOURCE_DIR "/tests/support/ubsan.supp";
}

// The test web server's library, the font libraries and the GL driver are built without ThreadSanitizer, which then
// sees only the calls they make into the C library and misreads them as races between their own threads.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\nrace:libglib-2.0.so\nrace:libfontconfig.so\nrace:_dri.so\n";
}
