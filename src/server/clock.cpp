/*
 * Reads the system clock and formats days, with no state.
 */
#include "server/clock.h"

#include <chrono>
#include <cstdio>

namespace lava::server {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string UtcDay(int64_t ms) {
    using namespace std::chrono;
    // Floor, not truncation, so moments before 1970 also fall in the right day: -1 gives
    // 1969-12-31.
    const year_month_day day{floor<days>(sys_time<milliseconds>(milliseconds(ms)))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()),
                  unsigned(day.day()));
    return text;
}

}  // namespace lava::server
