// The server's time: milliseconds since 1970 in UTC, and the UTC day of a moment.
#pragma once

#include <cstdint>
#include <string>

namespace lava::server {

int64_t NowMs();
// "YYYY-MM-DD" of the UTC day the moment falls in.
std::string UtcDay(int64_t ms);

}  // namespace lava::server
