/*
 * Carries the facts of a recording from one process to another as JSON. ReadRecordingFacts fills
 * them from the file, FactsToJson writes them and FactsFromJson reads them back, so the keys of
 * the last two must stay the same. A file that is refused and an answer that cannot be parsed both
 * show up in the error field.
 */
#include "server/recording_facts.h"

#include "data/daily_day.h"
#include "replay/recording_file.h"

namespace lava::server {

// An absent world seed is written as null and not left out, because FactsFromJson requires the
// key.
nlohmann::json FactsToJson(const RecordingFacts& facts) {
    return {{"error", facts.error},
            {"simulation_version", facts.simulationVersion},
            {"server_simulation_version", facts.serverSimulationVersion},
            {"seed", facts.seed},
            {"day", facts.day},
            {"world_daily_seed",
             facts.worldDailySeed ? nlohmann::json(*facts.worldDailySeed) : nlohmann::json()},
            {"daily_run", facts.dailyRun},
            {"run", facts.runNumber},
            {"game_speed", facts.gameSpeed},
            {"clock_seconds", facts.clockSeconds}};
}

RecordingFacts FactsFromJson(const std::string& text) {
    RecordingFacts facts;
    // Cut-off text throws in parse, a missing key in at() and a wrong type in get, so one handler
    // covers them all.
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        facts.error = json.at("error").get<std::string>();
        facts.simulationVersion = json.at("simulation_version").get<uint32_t>();
        facts.serverSimulationVersion = json.at("server_simulation_version").get<uint32_t>();
        facts.seed = json.at("seed").get<uint64_t>();
        facts.day = json.at("day").get<std::string>();
        if (const nlohmann::json& world = json.at("world_daily_seed"); !world.is_null())
            facts.worldDailySeed = world.get<uint64_t>();
        facts.dailyRun = json.at("daily_run").get<bool>();
        facts.runNumber = json.at("run").get<int>();
        facts.gameSpeed = json.at("game_speed").get<double>();
        facts.clockSeconds = json.at("clock_seconds").get<double>();
    } catch (const nlohmann::json::exception&) {
        // Drops the fields read before the throw, so the caller never sees half-filled facts
        // beside the error.
        facts = {};
        facts.error = "the reader of the recording gave no answer";
    }
    return facts;
}

RecordingFacts ReadRecordingFacts(const std::string& path) {
    const replay::DecodedRecording decoded = replay::LoadRecording(path);
    const replay::Recording& recording = decoded.recording;
    RecordingFacts facts;
    facts.serverSimulationVersion = replay::kSimulationVersion;
    // The reader names the version even of a file it refuses for it.
    facts.simulationVersion = recording.simulationVersion;
    if (!decoded.error.empty()) {
        // The path is the verifier's scratch file, of no use to the run's owner.
        const std::string prefix = path + ": ";
        facts.error =
            decoded.error.starts_with(prefix) ? decoded.error.substr(prefix.size()) : decoded.error;
        // Only the error and the two versions are set here; the seed, the day and the rest keep
        // their defaults.
        return facts;
    }
    // The day stays empty when the recording's day number yields no day.
    facts.seed = recording.seed;
    if (const auto day = game::DayFromNumber(recording.settings.dailyDay))
        facts.day = game::DayText(*day);
    facts.worldDailySeed = recording.settings.worldDailySeed;
    facts.dailyRun = recording.settings.dailyRun;
    facts.runNumber = recording.runNumber;
    facts.gameSpeed = recording.settings.gameSpeed;
    // A sum over the frames, so 60 frames of 0.25 s give 15, and a recording without frames gives
    // 0.
    for (const FrameInput& frame : recording.frames) facts.clockSeconds += frame.seconds;
    return facts;
}

}  // namespace lava::server
