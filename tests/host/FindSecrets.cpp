// Looks for secrets in what a run of the client wrote, in each form that writtenForms() lists.
// Usage: find_secrets PATH... -- WHAT=VALUE...
// A PATH is a file or a folder searched through. It prints each finding and exits 1 if there was one, 2 on misuse.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/SecretSearch.h"

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    std::vector<zavolo::Secret> secrets;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--" && !named) {
            named = true;
        } else if (!named) {
            paths.push_back(argument);
        } else if (const std::size_t equals = argument.find('='); equals != std::string::npos && equals > 0) {
            // A secret the run never met (no code was sent, say) is empty and looked for nowhere.
            if (equals + 1 < argument.size())
                secrets.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
        } else {
            std::fprintf(stderr, "find_secrets: \"%s\" is not WHAT=VALUE\n", argv[i]);
            return 2;
        }
    }
    if (paths.empty() || !named) {
        std::fprintf(stderr, "Usage: find_secrets PATH... -- WHAT=VALUE...\n");
        return 2;
    }
    zavolo::Findings findings;
    for (const std::string& path : paths) {
        if (std::filesystem::is_directory(path)) {
            zavolo::searchFolder(secrets, path, findings);
        } else if (std::ifstream file(path, std::ios::binary); file) {
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            zavolo::searchText(secrets, text, path, findings);
        } else {
            std::fprintf(stderr, "find_secrets: cannot read %s\n", path.c_str());
            return 2;
        }
    }
    for (const std::string& finding : findings)
        std::printf("%s\n", finding.c_str());
    return findings.empty() ? 0 : 1;
}
