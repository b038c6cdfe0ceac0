// What a recording says of itself, read by the game's own reader: the server never looks at the
// file's bytes, so the format may change with the game. The reading runs in a verifier process
// (`lava-leap-server --read-recording FILE`), not in the server: a stranger's file is opened
// only where a fault cannot reach the boards.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lava::server {

struct RecordingFacts {
    std::string error;  // empty when the game's reader took the file whole
    uint32_t simulationVersion = 0;
    uint32_t serverSimulationVersion = 0;  // the version the reader plays
    uint64_t seed = 0;
    std::string day;                         // YYYY-MM-DD of the session's daily runs
    std::optional<uint64_t> worldDailySeed;  // the seed those runs play, when a ticket gave one
    bool dailyRun = false;                   // the recorded run is a daily run
    int runNumber = 1;                       // the run of the session the recording ends with
    double gameSpeed = 1;
    double clockSeconds = 0;  // the recording's own clock: the seconds its frames say they lasted
};

nlohmann::json FactsToJson(const RecordingFacts& facts);
// Facts that are not all there (a verifier that died half-way) are an error.
RecordingFacts FactsFromJson(const std::string& text);

// The facts of the file, read by the game's reader.
RecordingFacts ReadRecordingFacts(const std::string& path);

}  // namespace lava::server
