// The best score of each day's daily run, kept apart from the profile's best score: a daily run
// never raises that one, nor earns its record badge.
#pragma once

#include "data/daily_day.h"

namespace lava {
class SettingsStore;
}

namespace lava::game {

int DailyBest(const SettingsStore& store, const Day& day);
// Keeps the score when it beats the day's best; answers whether it did.
bool OfferDailyScore(SettingsStore& store, const Day& day, int score);

}  // namespace lava::game
