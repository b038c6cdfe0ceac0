/*
 * Checks how records are turned into JSON text and back, using one sample struct whose fields are
 * bound to JSON keys by a specialised template. The read tests compare each parsed result with a
 * default record plus the expected changes, and check which fields were reported as problems. The
 * write tests pin the exact text, then feed it back to the reader, so both directions have to
 * agree. String escaping is also compared directly with what nlohmann::json produces.
 */
#include "platform/storage/json_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One field of every supported type, each default distinct from what a zeroed record would hold.
struct Sample {
    int Count = 7;
    bool Enabled = true;
    float Speed = 1.5f;
    std::string Name = "hopper";
    std::vector<int> Scores{1, 2};
    // Holds no list by default and is then written as null, so reading null changes nothing and
    // reports no problem.
    lava::NullableList Owned;

    // Compares every field, the float exactly, so a round trip that loses the last bit of Speed
    // fails.
    bool operator==(const Sample&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints records in failed comparisons as
// JSON.
void PrintTo(const Sample& s, std::ostream* os) {
    *os << lava::WriteRecord(s);
}

}  // namespace

// A specialisation can't be declared inside the unnamed namespace, so that namespace is closed
// above and reopened below.
template <>
struct lava::RecordFields<Sample> {
    // The order here is the order of keys in the written text. Keys match by exact case: "count":9
    // is ignored while "Count":4 is read.
    static constexpr auto list =
        std::make_tuple(Field("Count", &Sample::Count), Field("Enabled", &Sample::Enabled),
                        Field("Speed", &Sample::Speed), Field("Name", &Sample::Name),
                        Field("Scores", &Sample::Scores), Field("Owned", &Sample::Owned));
};

namespace {

using lava::ReadRecord;
using lava::WriteRecord;

struct ReadCase {
    std::string text;
    std::function<void(Sample&)> expectedChange;  // applied to a fresh record
    // Compared as a list, so the order of the reported problems matters too.
    std::vector<std::string> badFields;
};

std::vector<std::string> FieldsOf(const std::vector<lava::RecordProblem>& problems) {
    std::vector<std::string> fields;
    for (const auto& p : problems) fields.push_back(p.field);
    return fields;
}

// A bad field keeps its default while the others are still read: the last case rejects four fields
// and still takes Scores as {9}. One bad element rejects its whole list, so [1,"2",3] leaves
// {1,2}. An int field refuses 3.0, but a float field accepts 3.
TEST(JsonRecordRead, ObjectsFollowTheReadingRules) {
    // For cases where the record must stay at its defaults, whether a value was rejected or
    // nothing was given.
    auto keep = [](Sample&) {};
    const std::vector<ReadCase> cases = {
        {R"({"Count":-3,"Enabled":false,"Speed":2.25,"Name":"a\"b","Scores":[],"Owned":[1,0,1]})",
         [](Sample& s) {
             s.Count = -3;
             s.Enabled = false;
             s.Speed = 2.25f;
             s.Name = "a\"b";
             s.Scores = {};
             s.Owned = std::vector<int>{1, 0, 1};
         },
         {}},
        {R"({"Zzz":1,"Owned":[5],"count":9,"Count":4,"Nested":{"Count":8}})",
         [](Sample& s) {
             s.Count = 4;
             s.Owned = std::vector<int>{5};
         },
         {}},
        {"{}", keep, {}},
        {R"({"Count":2147483647,"Scores":[-2147483648]})",
         [](Sample& s) {
             s.Count = 2147483647;
             s.Scores = {-2147483648};
         },
         {}},
        {R"({"Speed":3})", [](Sample& s) { s.Speed = 3.0f; }, {}},
        {R"({"Count":2.5})", keep, {"Count"}},
        {R"({"Count":3.0})", keep, {"Count"}},
        {R"({"Count":"3"})", keep, {"Count"}},
        {R"({"Count":null})", keep, {"Count"}},
        {R"({"Count":[3]})", keep, {"Count"}},
        {R"({"Count":true})", keep, {"Count"}},
        {R"({"Count":2147483648})", keep, {"Count"}},
        {R"({"Count":-2147483649})", keep, {"Count"}},
        {R"({"Count":9223372036854775808})", keep, {"Count"}},
        {R"({"Count":18446744073709551616})", keep, {"Count"}},
        {R"({"Enabled":1})", keep, {"Enabled"}},
        {R"({"Speed":1e39})", keep, {"Speed"}},
        {R"({"Speed":3.4028236e38})", keep, {"Speed"}},
        {R"({"Speed":"fast"})", keep, {"Speed"}},
        {R"({"Name":5})", keep, {"Name"}},
        {R"({"Scores":null})", keep, {"Scores"}},
        {R"({"Scores":[1,"2",3]})", keep, {"Scores"}},
        {R"({"Scores":[4,2.5]})", keep, {"Scores"}},
        {R"({"Owned":null})", keep, {}},
        {R"({"Owned":[1,2147483648]})", keep, {"Owned"}},
        {R"({"Owned":{}})", keep, {"Owned"}},
        {R"({"Owned":0})", keep, {"Owned"}},
        {R"({"Count":"x","Enabled":null,"Speed":[],"Name":1,"Scores":[9]})",
         [](Sample& s) { s.Scores = {9}; },
         {"Count", "Enabled", "Speed", "Name"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Sample expected;
        c.expectedChange(expected);
        const auto result = ReadRecord<Sample>(c.text);
        EXPECT_TRUE(result.wasObject);
        EXPECT_EQ(result.record, expected);
        EXPECT_EQ(FieldsOf(result.problems), c.badFields);
        for (const auto& p : result.problems) EXPECT_FALSE(p.what.empty());

        // Whatever was read must survive a write and a second read unchanged.
        const auto again = ReadRecord<Sample>(WriteRecord(result.record));
        // Holds even when the first read had problems, because a rejected field is written back as
        // its valid default.
        EXPECT_TRUE(again.Clean());
        EXPECT_EQ(again.record, result.record);
    }
}

// Nothing is salvaged from such text: the truncated {"Count":1 leaves Count at 7, and a valid
// object followed by more text is refused as a whole.
TEST(JsonRecordRead, TextThatIsNoObjectGivesAFreshRecordAndOneProblem) {
    const std::vector<std::string> texts = {
        "[]",
        R"("x")",
        "12",
        "null",
        "true",
        "not json",
        "",
        "   ",
        "{\"Count\":1",
        R"({"Count":1}{})",
        R"({"Count":1} x)",
        "{\"Name\":\"\xff\"}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto result = ReadRecord<Sample>(text);
        EXPECT_FALSE(result.wasObject);
        EXPECT_FALSE(result.Clean());
        EXPECT_EQ(result.record, Sample{});
        // Stops here on a wrong count, since the lines below index the first problem.
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_EQ(result.problems[0].field, "");
        EXPECT_FALSE(result.problems[0].what.empty());
    }
}

TEST(JsonRecordWrite, IsCompactInDeclaredOrderAndReadsBack) {
    struct WriteCase {
        Sample record;
        std::string text;
    };
    Sample small;
    small.Count = -12;
    small.Enabled = false;
    // Must come out as 0.1, not as the longer digits of the float widened to double.
    small.Speed = 0.1f;
    // Quote, backslash and line break are escaped in the output, while the two UTF-8 bytes of ü
    // pass through as they are.
    small.Name = "Tom \"T\" \\ \xc3\xbc\n";
    small.Scores = {};
    Sample owned;
    owned.Owned = std::vector<int>{1, 0, 0};
    const std::vector<WriteCase> cases = {
        {small, R"({"Count":-12,"Enabled":false,"Speed":0.1,"Name":"Tom \"T\" \\ )"
                "\xc3\xbc"
                R"(\n","Scores":[],"Owned":null})"},
        {owned,
         R"({"Count":7,"Enabled":true,"Speed":1.5,"Name":"hopper","Scores":[1,2],"Owned":[1,0,0]})"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteRecord(c.record), c.text);
        const auto back = ReadRecord<Sample>(c.text);
        EXPECT_TRUE(back.Clean());
        EXPECT_EQ(back.record, c.record);
    }
}

TEST(JsonRecordWrite, ExtremeValuesReadBackExactly) {
    using Limits = std::numeric_limits<float>;
    // The largest, smallest normal and smallest denormal floats are the edges of the range. The
    // literal 16777217 is 2^24 + 1, which a float can't hold, so Speed is already 16777216 before
    // writing.
    for (float speed : {Limits::max(), -Limits::max(), Limits::denorm_min(), Limits::min(),
                        16777217.0f, 1e-7f, 123456.789f}) {
        Sample s;
        s.Count = std::numeric_limits<int>::min();
        s.Speed = speed;
        s.Scores = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        const std::string text = WriteRecord(s);
        SCOPED_TRACE(text);
        const auto back = ReadRecord<Sample>(text);
        EXPECT_TRUE(back.Clean());
        EXPECT_EQ(back.record, s);
    }
}

// ASCII texts are escaped without a JSON copy; every text as JSON itself writes it.
TEST(JsonRecordWrite, TextsAreWrittenAsJsonWritesThem) {
    std::vector<std::string> texts = {"plain",
                                      "",
                                      "with space ~",
                                      "q\"uote",
                                      "back\\slash",
                                      "tab\there",
                                      "\x7f",
                                      "\x01",
                                      "ü",
                                      "bad\xff",
                                      R"({"Coins":3,"Name":"a\"b"})"};
    // Each ASCII character alone, and set among plain ones.
    for (int c = 0; c < 0x80; ++c) {
        // Built by count and character so that the zero byte is kept as a one-character string.
        texts.push_back(std::string(1, char(c)));
        // Shows that the plain text on both sides of an escaped character survives.
        texts.push_back("a" + std::string(1, char(c)) + "b");
    }
    for (const std::string& text : texts) {
        std::string out;
        // Appends to its target, so each text starts with an empty string.
        lava::json_record_detail::AppendValue(out, text);
        // These arguments ask for compact output, with non-ASCII characters left unescaped and
        // invalid UTF-8 replaced; the default handler would throw on "bad\xff".
        EXPECT_EQ(out, nlohmann::json(text).dump(-1, ' ', false,
                                                 nlohmann::json::error_handler_t::replace));
    }
}

TEST(JsonRecordWrite, InvalidUtf8IsReplacedInsteadOfThrowing) {
    Sample s;
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape.
    s.Name =
        "a\xff"
        "b";
    // The reader refuses text with invalid bytes, so the replacement is what lets this record be
    // read back. The name returns changed, with U+FFFD between a and b, so the whole record isn't
    // compared.
    const auto back = ReadRecord<Sample>(WriteRecord(s));
    EXPECT_TRUE(back.Clean());
    EXPECT_EQ(back.record.Name,
              "a\xef\xbf\xbd"
              "b");
}

}  // namespace
