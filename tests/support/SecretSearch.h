#pragma once

#include <string>
#include <vector>

namespace zavolo {

// A secret that the client handled and must not have written down: what it is ("the password") and its value.
struct Secret {
    std::string what;
    std::string value;
};

// The forms in which a secret may have been written: as typed, percent-coded (with a space as "+" and as "%20"),
// escaped as XML and as JSON hold it, in base64 at each of the three alignments a longer text can give it, and in
// hexadecimal of either case. Each form
// is named ("base64").
struct SecretForm {
    std::string name;
    std::string text;
};
std::vector<SecretForm> writtenForms(const std::string& secret);

// Where a secret was found: "the password (base64) in Log/AppLog.txt".
using Findings = std::vector<std::string>;

// Looks for every form of the secrets in `text`, which `where` names. A secret of digits alone (a text message's
// code) counts only where no digit stands beside it, so that it is not found inside a longer number.
void searchText(const std::vector<Secret>& secrets, const std::string& text, const std::string& where,
                Findings& findings);

// Looks in every file below `folder`, named by its path from there; a folder that is not there holds nothing.
void searchFolder(const std::vector<Secret>& secrets, const std::string& folder, Findings& findings);

}  // namespace zavolo
