#pragma once

#include <cctype>
#include <string>

#include "core/Zavolo.h"
#include "engine/io/Files.h"

namespace zavolo {

// Copies a store's file to `to` with its entries under names that TinyXML-2 reads as they stand (it refuses names
// that begin with a digit), for a bare parse and save of the same entries to stand beside the store's own work.
inline void writePlainCopy(const std::string& from, const std::string& to) {
    std::string text = files().read(from).value_or("");
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t name = text[at + 1] == '/' ? at + 2 : at + 1;
        if (std::isdigit(static_cast<unsigned char>(text[name])))
            text.insert(name, "m");
    }
    files().write(to, text);
}

}  // namespace zavolo
