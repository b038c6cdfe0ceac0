// A text written as a JSON string, quotes included, as nlohmann::json's dump() writes it with
// ensure_ascii off and invalid UTF-8 replaced: the settings file and the records in it write
// their texts alike, and a save that changes nothing leaves the file's text as it was.
#pragma once

#include <string>
#include <string_view>

namespace lava {

void AppendJsonString(std::string& out, std::string_view text);

}  // namespace lava
