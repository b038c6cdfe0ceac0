// Records to and from compact JSON objects, one key per public field in declared order.
//
// A record type lists its fields once:
//
//   template <>
//   struct RecordFields<Profile> {
//       static constexpr auto list =
//           std::make_tuple(Field("Coins", &Profile::Coins), Field("Skins", &Profile::Skins));
//   };
//
// Field types: int, bool, float, std::string, std::vector<int>, and NullableList (written as null
// when it holds no list). Reading never throws: it starts from a default-constructed record, sets
// the fields it can read, and lists the ones it could not, and every key given more than once.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace lava {

// A list of integers that may be absent altogether ("no list", stored as null).
using NullableList = std::optional<std::vector<int>>;

template <class Record, class Value>
struct RecordField {
    std::string_view name;
    Value Record::*member;
};

template <class Record, class Value>
constexpr RecordField<Record, Value> Field(std::string_view name, Value Record::*member) {
    return {name, member};
}

// Specialise with `static constexpr auto list = std::make_tuple(Field(...), ...);`.
template <class Record>
struct RecordFields;

struct RecordProblem {
    std::string field;  // empty when the problem is the text as a whole
    std::string what;
};

template <class Record>
struct RecordReadResult {
    Record record;
    bool wasObject = false;
    std::vector<RecordProblem> problems;

    bool Clean() const { return wasObject && problems.empty(); }
};

namespace json_record_detail {

void AppendKey(std::string& out, std::string_view key);
void AppendValue(std::string& out, int value);
void AppendValue(std::string& out, bool value);
void AppendValue(std::string& out, float value);
void AppendValue(std::string& out, const std::string& value);
void AppendValue(std::string& out, const std::vector<int>& value);
void AppendValue(std::string& out, const NullableList& value);

// Each answers what is wrong with the value, or nothing after storing it in `out`.
std::optional<std::string> Take(const nlohmann::json& value, int& out);
std::optional<std::string> Take(const nlohmann::json& value, bool& out);
std::optional<std::string> Take(const nlohmann::json& value, float& out);
std::optional<std::string> Take(const nlohmann::json& value, std::string& out);
std::optional<std::string> Take(const nlohmann::json& value, std::vector<int>& out);
std::optional<std::string> Take(const nlohmann::json& value, NullableList& out);

// The parsed object, or nothing with the reason added to `problems`; so is each key the object
// gives more than once (its last value is the one kept).
std::optional<nlohmann::json> ParseObject(std::string_view text,
                                          std::vector<RecordProblem>& problems);

}  // namespace json_record_detail

// Into out, over what it held: a caller that keeps out writes into storage it already has.
template <class Record>
void WriteRecord(const Record& record, std::string& out) {
    out.assign(1, '{');
    std::apply(
        [&](const auto&... field) {
            bool first = true;
            auto append = [&](const auto& f) {
                if (!first) out += ',';
                first = false;
                json_record_detail::AppendKey(out, f.name);
                json_record_detail::AppendValue(out, record.*(f.member));
            };
            (append(field), ...);
        },
        RecordFields<Record>::list);
    out += '}';
}

template <class Record>
std::string WriteRecord(const Record& record) {
    std::string out;
    WriteRecord(record, out);
    return out;
}

template <class Record>
RecordReadResult<Record> ReadRecord(std::string_view text) {
    RecordReadResult<Record> result{};
    const std::optional<nlohmann::json> object =
        json_record_detail::ParseObject(text, result.problems);
    if (!object) return result;
    result.wasObject = true;
    std::apply(
        [&](const auto&... field) {
            auto read = [&](const auto& f) {
                const auto found = object->find(f.name);
                if (found == object->end()) return;
                // Read aside so a half-read list never replaces the default.
                std::remove_cvref_t<decltype(result.record.*(f.member))> value{};
                if (auto wrong = json_record_detail::Take(*found, value)) {
                    result.problems.push_back({std::string(f.name), *wrong});
                } else {
                    result.record.*(f.member) = std::move(value);
                }
            };
            (read(field), ...);
        },
        RecordFields<Record>::list);
    return result;
}

}  // namespace lava
