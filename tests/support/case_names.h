// Test names for tables of cases: each case's own description, made fit for a test name.
#pragma once

#include <cctype>
#include <string>

namespace lava::test {

inline std::string TestNameOf(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

// For INSTANTIATE_TEST_SUITE_P over cases that carry a `name`.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return TestNameOf(info.param.name);
    }
};

}  // namespace lava::test
