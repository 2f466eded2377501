#pragma once

#include <string>
#include <string_view>

namespace zavolo {

// Where downloads may put files: inside the writable folder and nowhere else.
namespace writable {

// The full path of `path` inside the writable folder: a relative path is placed under it, an absolute one must
// already lie in it. "" when the path is empty, names a folder, or would lead outside (through "..", say).
std::string placeInside(std::string_view path);

// `name` as one plain file name, safe to join to a folder: what is not a letter, a digit, "-", "_" or "." becomes
// "_", and a name that is empty or only dots gives "".
std::string fileName(std::string_view name);

}  // namespace writable
}  // namespace zavolo
