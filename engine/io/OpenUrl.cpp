#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"

extern char** environ;

namespace engine {

// The desktop's own opener takes the address as one argument; no shell ever sees it.
bool openUrl(const std::string& url) {
    if (!isWebUrl(url) || url.find_first_of("\r\n") != std::string::npos) {
        logError("openUrl refuses an address that is not http or https");
        return false;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        logError("openUrl found no program to open web pages with");
        return false;
    }
    // The opener hands the page to the browser and ends; waiting for it leaves no zombie behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
