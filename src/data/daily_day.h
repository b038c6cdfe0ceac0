// The daily run: one seed a day, the same for every player, taken from the day in UTC. The
// session fixes its day once as it starts (or a replay puts back the recorded one), so a daily
// run started just before midnight still plays the day it began on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lava::game {

struct Day {
    int year = 1970;
    int month = 1;
    int day = 1;

    bool operator==(const Day&) const = default;
};

// "YYYY-MM-DD" naming a day of the calendar; nothing for anything else.
std::optional<Day> ParseDay(std::string_view text);
std::string DayText(const Day& day);
// The day as the number YYYYMMDD, the form it is stored in.
int DayNumber(const Day& day);
std::optional<Day> DayFromNumber(int number);
Day TodayUtc();

uint64_t DailySeed(const Day& day);

// The session's daily runs: the day they play, and whether one starts as the home screen first
// shows (asked for on the command line).
struct DailySession {
    static DailySession& Init();
    // Back to today, started from the home screen: every game session begins so.
    static void Reset();

    Day day = TodayUtc();
    bool startAtOnce = false;
    // The seed of the world daily run a boards server's ticket gave; the day's own when none.
    std::optional<uint64_t> worldSeed;
};

}  // namespace lava::game
