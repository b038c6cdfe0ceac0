// Recordings as files of their own: read whole if a regular file within the bound, written
// atomically like the profile, and named one per run when a session records several.
#pragma once

#include <string>

#include "replay/recording_format.h"

namespace lava::replay {

// The name of the best run's recording in the data folder.
inline constexpr const char* kBestRunFile = "best_run.lavarec";
// The folder in the data folder that keeps the recordings of the table of the best runs.
inline constexpr const char* kTableDir = "table";

// The recording in the file, or the reason it cannot be played (the file's name comes first).
DecodedRecording LoadRecording(const std::string& path);

bool SaveRecording(const std::string& path, const std::string& bytes, std::string& error);

// "runs.lavarec" with run 2 is "runs-2.lavarec": the number goes before the extension.
std::string NumberedPath(const std::string& path, int number);

}  // namespace lava::replay
