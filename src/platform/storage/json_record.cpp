/*
 * Turns single field values into JSON text and back, for the record templates that walk a type's
 * field list. Writing appends a key and then its value to one growing string; the overload is
 * picked by the field's type. Reading goes through ParseObject first and then one Take per field
 * found, where a Take that refuses a value leaves its target as it was and answers with a text for
 * the problem list.
 */
#include "platform/storage/json_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/storage/float_text.h"
#include "platform/storage/json_entries.h"
#include "platform/storage/json_text.h"

namespace lava::json_record_detail {

namespace {

using Json = nlohmann::json;

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "the number " + value.dump();
        default:
            return "the integer " + value.dump();
    }
}

std::string Expected(std::string_view what, const Json& found) {
    return "expects " + std::string(what) + ", found " + Describe(found);
}

}  // namespace

void AppendKey(std::string& out, std::string_view key) {
    AppendJsonString(out, key);
    out += ':';
}

void AppendValue(std::string& out, int value) {
    out += std::to_string(value);
}

// A string literal would land here and not in the std::string overload, since a pointer converts
// to bool by a built-in conversion; pass a std::string.
void AppendValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void AppendValue(std::string& out, float value) {
    // JSON has no number for an infinity or a NaN. Take refuses the null for a float, so such a
    // field reads back as the record's default, with a problem listed.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest text that reads back as the same float, not the float widened to a double.
    out += ShortestFloatText(value);
}

void AppendValue(std::string& out, const std::string& value) {
    AppendJsonString(out, value);
}

void AppendValue(std::string& out, const std::vector<int>& value) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        AppendValue(out, value[i]);
    }
    out += ']';
}

void AppendValue(std::string& out, const NullableList& value) {
    // No list and an empty list stay apart, as null and [], and Take reads each back as it was.
    if (value) {
        AppendValue(out, *value);
    } else {
        out += "null";
    }
}

std::optional<std::string> Take(const Json& value, int& out) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // This test comes first because is_number_integer() is true for unsigned values too. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check below. A number
    // written as 3.0 is a float to the parser and is refused by both tests.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > uint64_t(kMax)) return Expected("a 32-bit integer", value);
        out = int(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < kMin || v > kMax) return Expected("a 32-bit integer", value);
        out = int(v);
        return std::nullopt;
    }
    return Expected("a 32-bit integer", value);
}

std::optional<std::string> Take(const Json& value, bool& out) {
    if (!value.is_boolean()) return Expected("true or false", value);
    out = value.get<bool>();
    return std::nullopt;
}

std::optional<std::string> Take(const Json& value, float& out) {
    if (!value.is_number()) return Expected("a number", value);
    // The largest float is written as 3.4028235e+38, a hair above it as a double: accept every
    // double that still rounds to a finite float.
    static const double kRoundsToInfinity = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    const double v = value.get<double>();
    // The bound is 2^128 - 2^103, halfway between the largest float, 2^128 - 2^104, and 2^128. A
    // tie rounds to even, which here is infinity, so the bound itself is refused too.
    if (std::fabs(v) >= kRoundsToInfinity) return Expected("a float", value);
    out = float(v);
    return std::nullopt;
}

std::optional<std::string> Take(const Json& value, std::string& out) {
    if (!value.is_string()) return Expected("a string", value);
    out = value.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> Take(const Json& value, std::vector<int>& out) {
    if (!value.is_array()) return Expected("a list of integers", value);
    // Filled aside, so out changes only when the whole list is good: [1,"x"] answers "entry 1
    // expects a 32-bit integer, found a string".
    std::vector<int> entries(value.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (auto wrong = Take(value[i], entries[i])) {
            return "entry " + std::to_string(i) + " " + *wrong;
        }
    }
    out = std::move(entries);
    return std::nullopt;
}

std::optional<std::string> Take(const Json& value, NullableList& out) {
    if (value.is_null()) {
        out.reset();
        return std::nullopt;
    }
    if (!value.is_array()) return Expected("a list of integers or null", value);
    std::vector<int> entries;
    if (auto wrong = Take(value, entries)) return wrong;
    out = std::move(entries);
    return std::nullopt;
}

std::optional<Json> ParseObject(std::string_view text, std::vector<RecordProblem>& problems) {
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& e) {
        problems.push_back({"", std::string("not JSON: ") + e.what()});
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        problems.push_back({"", "not a JSON object but " + Describe(parsed)});
        return std::nullopt;
    }
    // The parse keeps the last of a key given twice and says nothing of the others.
    std::set<std::string, std::less<>> seen;
    for (const JsonEntry& entry : SplitJsonObject(text).entries) {
        std::string key, why;
        if (ReadJsonKey(entry.key, key, why) && !seen.insert(key).second)
            problems.push_back({key, "given more than once, the last is used"});
    }
    return parsed;
}

}  // namespace lava::json_record_detail
