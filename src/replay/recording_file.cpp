/*
 * Reads and writes whole recording files, leaving the byte format to DecodeRecording and putting
 * the path before any load error.
 */
#include "replay/recording_file.h"

#include <filesystem>

#include "platform/storage/atomic_file.h"
#include "platform/storage/bounded_file.h"

namespace lava::replay {

DecodedRecording LoadRecording(const std::string& path) {
    const BoundedFileRead read = ReadBoundedFile(path, kMostRecordingBytes);
    if (read.kind != BoundedFileRead::Kind::Read) {
        // A failed read hands back a default recording with the error set, so callers must test
        // the error before using it.
        DecodedRecording out;
        out.error =
            path + ": cannot be read: " +
            (read.kind == BoundedFileRead::Kind::Missing ? "there is no such file" : read.why);
        return out;
    }
    DecodedRecording out = DecodeRecording(read.text);
    if (!out.error.empty()) out.error = path + ": " + out.error;
    return out;
}

bool SaveRecording(const std::string& path, const std::string& bytes, std::string& error) {
    return ReplaceFileAtomically(path, bytes, error);
}

// Splits at the last dot: "out/a.b.lavarec" with 3 becomes "out/a.b-3.lavarec", and a name with no
// extension just gains the number.
std::string NumberedPath(const std::string& path, int number) {
    const std::filesystem::path p(path);
    std::filesystem::path named = p;
    named.replace_filename(p.stem().string() + "-" + std::to_string(number) +
                           p.extension().string());
    return named.string();
}

}  // namespace lava::replay
