#include "platform/storage/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lava {

namespace {

struct Decimal {
    std::string digits;  // significant digits, the first one non-zero (or a lone "0")
    int exponent = 0;    // decimal exponent of the first digit
};

Decimal Parse(const char* text) {
    // text is "[-]d[.ddd]e±xx", as %e writes it.
    Decimal d;
    const char* at = text + (text[0] == '-');
    for (; *at != 'e'; ++at)
        if (*at != '.') d.digits += *at;
    d.exponent = std::atoi(at + 1);
    return d;
}

std::string Format(const Decimal& d, bool negative) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%c.%se%d", negative ? "-" : "", d.digits[0],
                  d.digits.c_str() + 1, d.exponent);
    return text;
}

bool ReadsBack(const Decimal& d, float value) {
    return std::strtof(Format(d, std::signbit(value)).c_str(), nullptr) == value;
}

// One unit more in the last digit, carrying over.
Decimal NextUp(Decimal d) {
    int at = int(d.digits.size()) - 1;
    while (at >= 0 && d.digits[size_t(at)] == '9') d.digits[size_t(at--)] = '0';
    if (at >= 0) {
        ++d.digits[size_t(at)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

// The fewest significant digits that read back as the same float, the nearest such when several
// do. The correctly rounded decimal is the nearest; only just above a power of two, where the gap
// below is half the gap above, can it miss while the decimal above it still reads back.
Decimal ShortestDigits(float value) {
    char text[32];
    Decimal found;
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, double(value));
        found = Parse(text);
        if (ReadsBack(found, value)) break;
        const Decimal up = NextUp(found);
        if (ReadsBack(up, value)) {
            found = up;
            break;
        }
    }
    while (found.digits.size() > 1 && found.digits.back() == '0') found.digits.pop_back();
    return found;
}

}  // namespace

std::string ShortestFloatText(float value) {
    const Decimal d = ShortestDigits(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    const int count = int(d.digits.size());

    std::string scientific = sign + d.digits.substr(0, 1);
    if (count > 1) scientific += "." + d.digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    scientific += power;

    // A whole number is written out exactly, as to_chars does, though fewer digits would read back.
    std::string fixed;
    if (d.exponent >= count - 1) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", double(value));
        fixed = whole;
    } else if (d.exponent >= 0) {
        fixed = sign + d.digits.substr(0, size_t(d.exponent + 1)) + "." +
                d.digits.substr(size_t(d.exponent + 1));
    } else {
        fixed = sign + "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace lava
