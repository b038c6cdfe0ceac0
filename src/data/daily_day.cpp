/*
 * Converts a calendar day between text, a YYYYMMDD number and a seed, and holds the one
 * DailySession. Both ways of reading a day pass through the same validity check, so a day that
 * does not exist is turned away whether it came as text or as a number.
 */
#include "data/daily_day.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace lava::game {
namespace {

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// The month is tested before DaysIn uses it as an array index, so the order of these conditions
// matters.
bool Valid(const Day& d) {
    return d.year >= 1970 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysIn(d.year, d.month);
}

// Callers pass two or four characters, so the value cannot overflow an int.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A 64-bit finaliser: neighbouring days give seeds with nothing in common.
uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

std::optional<Day> ParseDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = Digits(text.substr(0, 4));
    const auto m = Digits(text.substr(5, 2));
    const auto d = Digits(text.substr(8, 2));
    if (!y || !m || !d) return std::nullopt;
    const Day day{*y, *m, *d};
    if (!Valid(day)) return std::nullopt;
    return day;
}

std::string DayText(const Day& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

int DayNumber(const Day& d) {
    return d.year * 10000 + d.month * 100 + d.day;
}

std::optional<Day> DayFromNumber(int number) {
    // 20240229 splits into 2024, 2 and 29. A negative number gives no year from 1970 on and is
    // refused by Valid.
    const Day day{number / 10000, number / 100 % 100, number % 100};
    if (!Valid(day)) return std::nullopt;
    return day;
}

Day TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

uint64_t DailySeed(const Day& day) {
    // The shift binds before the or: the constant fills the upper 32 bits and the day number the
    // lower. Every step of Mix can be undone, so different day numbers never share a seed.
    return Mix(0x4C617661ull << 32 | uint32_t(DayNumber(day)));
}

namespace {
DailySession& Session() {
    static DailySession session;
    return session;
}
}  // namespace

DailySession& DailySession::Init() {
    return Session();
}

void DailySession::Reset() {
    // The fresh value reads today's date again, and assigning in place keeps references from Init
    // valid.
    Session() = DailySession{};
}

}  // namespace lava::game
