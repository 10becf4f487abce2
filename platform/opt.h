#pragma once
#include <type_traits>
#include <utility>

// An optional argument: a value plus its "given" flag. An omitted one holds
// 0, False or the empty text, so an operation that uses it as passed simply
// reads .value.
template <class T>
struct Opt {
    T value{};
    bool given = false;

    Opt() = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U&&, T>>>
    Opt(U&& v) : value(std::forward<U>(v)), given(true) {}

    T value_or(T fallback) const { return given ? value : fallback; }
};
