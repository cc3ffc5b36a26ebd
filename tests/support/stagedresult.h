#pragma once
// What a front end is handed by a Staged result (core/errors.h): each part it was shown, and the
// text of the error raised after them.

#include "core/errors.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace kelvara::test {

template <class... Parts>
struct ShownParts {
    std::tuple<std::optional<Parts>...> parts;
    std::string error = "no failure";

    template <std::size_t I>
    const auto &part() const
    {
        return std::get<I>(parts);
    }
};

template <class... Parts>
ShownParts<Parts...> shownParts(const Staged<Parts...> &result)
{
    ShownParts<Parts...> shown;
    const auto showAll = [&]<std::size_t... I>(std::index_sequence<I...>) {
        result.show([&](const Parts &part) { std::get<I>(shown.parts) = part; }...);
    };
    try {
        showAll(std::index_sequence_for<Parts...>{});
    } catch (const Error &error) {
        shown.error = error.what();
    }
    return shown;
}

} // namespace kelvara::test
