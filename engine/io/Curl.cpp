#include "engine/io/Curl.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

}  // namespace engine
