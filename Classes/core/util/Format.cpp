/*
 * Gathers the arguments in a store built at run time, because their number and types are unknown
 * to fmt here, then formats by printf rules; a format_error is logged and the bare format
 * returned.
 */
#include "core/util/Format.h"

#include <fmt/args.h>
#include <fmt/printf.h>

namespace zavolo {

std::string formatTextWith(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    for (const FormatArgument& argument : arguments)
        std::visit([&](auto value) { store.push_back(value); }, argument);
    try {
        return fmt::vsprintf(fmt::string_view(format), fmt::printf_args(store));
    } catch (const fmt::format_error& error) {
        logError("formatText \"{}\": {}", format, error.what());
        return std::string(format);
    }
}

}  // namespace zavolo
