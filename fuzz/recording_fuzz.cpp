// A recording file as anyone may hand one to --verify, read the way the program reads it. Either
// it is refused with a reason, or what was read is a recording a replay can play: its run ends
// within its frames, and writing it out and reading that back gives the same bytes again. Each
// input is read twice: as it is, and sealed again with a checksum that matches, as a hand-made
// file would be, so the mutations reach past the checksum into the frames.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "replay/recording_format.h"

namespace {

using lava::fuzz::Require;
using lava::replay::DecodedRecording;
using lava::replay::DecodeRecording;
using lava::replay::EncodeRecording;

void Check(const std::string& bytes) {
    const DecodedRecording read = DecodeRecording(bytes);
    if (!read.error.empty()) {
        Require(read.recording.frames.empty(), "a refused recording kept frames");
        return;
    }
    Require(read.recording.summary.frames < read.recording.frames.size(),
            "the run ends after the recording does");
    const std::string written = EncodeRecording(read.recording);
    const DecodedRecording again = DecodeRecording(written);
    Require(again.error.empty(), "a recording as written is refused");
    Require(EncodeRecording(again.recording) == written, "a recording does not keep its form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (bytes.size() < 4) return 0;
    const uint32_t crc =
        lava::replay::RecordingChecksum(std::string_view(bytes).substr(0, size - 4));
    for (size_t i = 0; i < 4; ++i) bytes[size - 4 + i] = char(uint8_t(crc >> (8 * i)));
    Check(bytes);
    return 0;
}
