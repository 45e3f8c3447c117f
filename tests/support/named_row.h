// A row of a parameterised test table. Its readable name is both the case's name and what
// GoogleTest prints as its parameter, so test names stay the same from build to build.
#pragma once

#include <concepts>
#include <ostream>
#include <string>

namespace test_support {

struct NamedRow {
    std::string name;
};

// Found through the base for every row type derived from NamedRow.
template <typename Row>
requires std::derived_from<Row, NamedRow>
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
inline constexpr auto kRowName = [](const auto& info) { return info.param.name; };

}  // namespace test_support
