#pragma once

namespace engine {

// Sets libcurl up for the whole process, once, however many callers and threads ask. Every part of the program that
// makes a transfer calls it first. libcurl is never torn down before the process ends: a clean-up while another
// user's thread still transfers would pull the library out from under it. Any thread.
void initialiseCurl();

}  // namespace engine
