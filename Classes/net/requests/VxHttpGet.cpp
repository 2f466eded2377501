#include "net/requests/VxHttpGet.h"

#include <curl/curl.h>

namespace zavolo {

void VxHttpGet::initRequestHeader(void* curl) {
    VxHttpMethod::initRequestHeader(curl);
    curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_FOLLOWLOCATION, 1L);
}

}  // namespace zavolo
