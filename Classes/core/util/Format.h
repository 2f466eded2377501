#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/Zavolo.h"

namespace zavolo {

using FormatArgument = std::variant<long long, double, std::string_view>;

std::string formatTextWith(std::string_view format, std::initializer_list<FormatArgument> arguments);

// Fills a printf-style format that is not known until run time, such as a text of the language table. A format that
// does not fit its arguments is logged and comes back as it is.
template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
    [[maybe_unused]] const auto widen = []<class T>(const T& value) -> FormatArgument {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<long long>(value);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else
            return std::string_view(value);
    };
    return formatTextWith(format, {widen(args)...});
}

}  // namespace zavolo
