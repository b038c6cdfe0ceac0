// The stored form of a recording: small, binary and versioned.
//
// Binary because a run is tens of thousands of frames: a frame whose step and screen are those of
// the frame before and that brought no events takes one byte, so a headless run of 15,000
// frames stays near 15 KB, and every float keeps its exact bits, which a replay needs. JSON
// would take a hundred times the space and a float round trip through text for every frame.
//
// Layout, little-endian:
//   "LAVAREC" and a zero byte, u16 format version
//   u32 simulation version, u64 seed
//   settings: i32 control mode, slide step, tap step, best score, purse, skin; u32 owned skins;
//     f32 game speed; from format 2 on, i32 day of the daily runs as YYYYMMDD and u8 whether the
//     run is a daily one (format 1 has neither); from format 3 on, u8 whether the daily runs play
//     a world daily seed and that u64 seed
//   u16 screen width, height
//   u32 run number; summary: i32 floors, score, best combo, coins; u64 frames
//   u32 frame count, then each frame:
//     u8 flags (1 step, 2 screen, 4 events); f32 step; u16 width, height; u16 count, events
//   u32 CRC-32 of everything before it
// An event is its u8 type and then: a key's u8 key and u8 repeat|alt<<1; a pointer's i32 id and
// f32 x, y; a pad button's u8 button and i32 pad; a pad axis's u8 axis, f32 value and i32 pad;
// a focus change nothing more.
//
// A reader refuses anything it could not play exactly: another format or simulation version, a
// checksum that does not match, a file cut short or running on, a value out of its range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "replay/recording.h"

namespace lava::replay {

inline constexpr uint16_t kRecordingFormatVersion = 3;

// The most a recording holds: 2^22 frames, 9.7 hours of a session at 120 frames a second (4.8 at
// 240), and 64 MB, four hundred pointer moves a second for as long. A recorder stops keeping input
// before it passes either, and a reader refuses a recording that claims more, so reading a
// stranger's recording takes at most a few hundred MB and the seconds its frames take to play.
inline constexpr uint32_t kMostFrames = 1u << 22;
inline constexpr size_t kMostRecordingBytes = size_t{64} << 20;

// Frames in their stored form, appended one by one while a session plays, so a long session
// costs about a byte a frame rather than a copy of every event.
class FrameLog {
  public:
    explicit FrameLog(ScreenSize screen) : screen_(screen) {}

    void Append(const FrameInput& frame);
    uint32_t Count() const { return count_; }
    // Another frame could take the recording past what a reader accepts.
    bool Full() const;
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
    uint32_t count_ = 0;
    float step_ = 0;
    ScreenSize screen_;
};

// The recording's header fields with the log's frames; its own frames are not read.
std::string EncodeRecording(const Recording& header, const FrameLog& log);
std::string EncodeRecording(const Recording& recording);

// The CRC-32 that seals a stored recording: over every byte before the last four.
uint32_t RecordingChecksum(std::string_view bytes);

struct DecodedRecording {
    Recording recording;
    std::string error;  // empty when the recording was read whole
};
DecodedRecording DecodeRecording(std::string_view bytes);

}  // namespace lava::replay
