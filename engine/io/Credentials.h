#pragma once

#include <string>

// Secrets, kept in the user's keyring apart for each data folder. With no keyring reachable nothing is kept and
// nothing fails. GL thread only.
namespace engine::credentials {

void store(const std::string& key, const std::string& secret);
// The secret, or "" when none is kept.
std::string load(const std::string& key);
void erase(const std::string& key);

}  // namespace engine::credentials
