/*
 * Keeps one integer per day in the settings store, under a key ending in the day's text; a missing
 * entry reads as 0, so a first score of 0 is not stored.
 */
#include "data/daily_best.h"

#include <string>

#include "platform/storage/settings_store.h"

namespace lava::game {
namespace {

std::string KeyOf(const Day& day) {
    return "DailyBest." + DayText(day);
}

}  // namespace

int DailyBest(const SettingsStore& store, const Day& day) {
    return store.GetInt(KeyOf(day), 0);
}

bool OfferDailyScore(SettingsStore& store, const Day& day, int score) {
    if (score <= DailyBest(store, day)) return false;
    store.SetInt(KeyOf(day), score);
    return true;
}

}  // namespace lava::game
