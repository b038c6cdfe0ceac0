/*
 * Loads and saves whole recordings, leaving the format to DecodeRecording and the writing to
 * ReplaceFileAtomically.
 */
#include "replay/recording_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/storage/atomic_file.h"

namespace lava::replay {

DecodedRecording LoadRecording(const std::string& path) {
    // Text mode could translate line ends on some platforms and spoil the bytes the checksum
    // covers.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DecodedRecording out;
        out.error = path + ": cannot be read";
        return out;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DecodedRecording out = DecodeRecording(bytes);
    if (!out.error.empty()) out.error = path + ": " + out.error;
    return out;
}

bool SaveRecording(const std::string& path, const std::string& bytes, std::string& error) {
    return ReplaceFileAtomically(path, bytes, error);
}

std::string NumberedPath(const std::string& path, int number) {
    const std::filesystem::path p(path);
    std::filesystem::path named = p;
    // Only the file name changes, the folder stays; a name without an extension simply ends in the
    // number.
    named.replace_filename(p.stem().string() + "-" + std::to_string(number) +
                           p.extension().string());
    return named.string();
}

}  // namespace lava::replay
