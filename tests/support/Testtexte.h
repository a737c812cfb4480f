// Test texts of the sizes the input field allows, built from repeated pieces. Header
// only, so that the benchmarks use the same builders without the test support library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace baum {

// `stueck` `mal` times.
inline std::string Wiederholt(std::string_view stueck, std::size_t mal) {
    std::string text;
    text.reserve(stueck.size() * mal);
    for (std::size_t i = 0; i < mal; ++i)
        text += stueck;
    return text;
}

// `anzahl` operands joined by `op`.
inline std::string Kette(std::size_t anzahl, std::string_view operand, std::string_view op) {
    std::string text(operand);
    for (std::size_t i = 1; i < anzahl; ++i) {
        text += op;
        text += operand;
    }
    return text;
}

// `innen` nested `tiefe` deep between `vorn` and `hinten`.
inline std::string Verschachtelt(std::size_t tiefe, std::string_view vorn, std::string_view innen,
                                 std::string_view hinten) {
    return Wiederholt(vorn, tiefe) + std::string(innen) + Wiederholt(hinten, tiefe);
}

} // namespace baum
