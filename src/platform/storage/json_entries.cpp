/*
 * Finds the entries of an object by walking its text with a cursor that knows only white space,
 * quotes, brackets, commas and colons. SplitJsonObject drives the cursor and hands out views into
 * the caller's text, so its entries are good only while that text lives. ReadJsonKey decodes one
 * such key; JsonNestingDepth scans on its own, without the cursor.
 */
#include "platform/storage/json_entries.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace lava {

namespace {

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    size_t At() const { return at_; }
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    void SkipSpace() {
        while (!AtEnd() && Space(text_[at_])) ++at_;
    }
    bool Take(char c) {
        SkipSpace();
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Past a string whose opening quote is at the cursor; false when it never closes.
    bool SkipString() {
        // A backslash takes the next character with it, so an escaped quote closes nothing. When
        // the text ends in a backslash, at_ lands one past the size, which is why AtEnd() compares
        // with >=.
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == '\\') {
                ++at_;
            } else if (text_[at_] == '"') {
                ++at_;
                return true;
            }
        }
        return false;
    }
    // Past one value of any kind: lists and objects by counting their brackets, which may be
    // nested as deep as they like. False when the text ends first.
    bool SkipValue() {
        SkipSpace();
        const size_t start = at_;
        if (Peek() == '"') return SkipString();
        if (Peek() != '{' && Peek() != '[') {
            // A bare value runs to the next space, comma or closing bracket, whatever it holds. An
            // empty run, as in {"a":}, is no value.
            while (!AtEnd() && !Space(text_[at_]) && text_[at_] != ',' && text_[at_] != '}' &&
                   text_[at_] != ']')
                ++at_;
            return at_ > start;
        }
        size_t depth = 0;
        while (!AtEnd()) {
            const char c = text_[at_];
            if (c == '"') {
                if (!SkipString()) return false;
                continue;
            }
            ++at_;
            if (c == '{' || c == '[') ++depth;
            // Both kinds of bracket share one count, so [1} passes as a value here. The first
            // character is an opening bracket, so depth is at least 1 before it is lowered.
            if ((c == '}' || c == ']') && --depth == 0) return true;
        }
        return false;
    }
    std::string_view Since(size_t start) const { return text_.substr(start, at_ - start); }

  private:
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

JsonEntries SplitJsonObject(std::string_view text) {
    JsonEntries out;
    Cursor c(text);
    if (!c.Take('{')) return out;
    out.object = true;
    if (c.Take('}')) {
        c.SkipSpace();
        out.whole = c.AtEnd();
        return out;
    }
    while (true) {
        c.SkipSpace();
        // Also reached after a trailing comma: {"a":1,} keeps the entry for a and leaves whole
        // false.
        if (c.AtEnd() || c.Peek() != '"') return out;
        const size_t keyStart = c.At();
        if (!c.SkipString()) return out;
        const std::string_view key = c.Since(keyStart);
        if (!c.Take(':')) return out;
        c.SkipSpace();
        const size_t valueStart = c.At();
        if (!c.SkipValue()) return out;
        out.entries.push_back({key, c.Since(valueStart)});
        if (c.Take(',')) continue;
        if (!c.Take('}')) return out;
        c.SkipSpace();
        out.whole = c.AtEnd();
        return out;
    }
}

size_t JsonNestingDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Brackets inside a string do not count: [{"a":"]"}] has depth 2.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool ReadJsonKey(std::string_view keyText, std::string& key, std::string& why) {
    // With exceptions off, a failed parse gives a discarded value, which is no string either, so
    // one test covers both.
    const nlohmann::json parsed = nlohmann::json::parse(keyText, nullptr, false);
    if (!parsed.is_string()) {
        why = "a key that is no JSON text";
        return false;
    }
    key = parsed.get<std::string>();
    return true;
}

}  // namespace lava
