// The entries of a JSON object's text, found without reading their values, so one value that
// cannot be read (a lone surrogate, a raw 0xFF or NUL byte, NaN, a number beyond a double) costs
// only its own key, and a key given twice can be told. Each entry is read on its own afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lava {

struct JsonEntry {
    std::string_view key;    // the key's JSON text, quotes included
    std::string_view value;  // the value's JSON text
};

struct JsonEntries {
    bool object = false;             // the text opens as an object
    bool whole = false;              // ...and is one object from its first byte to its last
    std::vector<JsonEntry> entries;  // in the text's order, up to where the text stops making sense
};

// Walks the text once, with no recursion and no copy: nesting of any depth costs nothing.
JsonEntries SplitJsonObject(std::string_view text);

// How deep the text's lists and objects nest, counted without parsing (and so without recursion):
// 0 for a bare value, 1 for {} or [].
size_t JsonNestingDepth(std::string_view text);

// An entry's key read as the text it stands for; false, with the reason, when it cannot be read.
bool ReadJsonKey(std::string_view keyText, std::string& key, std::string& why);

}  // namespace lava
