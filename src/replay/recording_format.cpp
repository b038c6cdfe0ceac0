/*
 * Turns recordings into sealed bytes and back. Encoding writes a header, the frames a FrameLog has
 * packed, and a checksum over both. Decoding tests size, magic, versions and checksum before it
 * reads the remaining fields, and reports the first fault as text. Writer and Reader share one
 * little-endian order, so the Put and Get functions must name the same fields in the same
 * sequence. Frames are stored as changes from the one before, which obliges both sides to start
 * from the same step and screen.
 */
#include "replay/recording_format.h"

#include <array>
#include <cmath>
#include <type_traits>

#include "data/daily_day.h"
#include "platform/core/float_bits.h"
#include "platform/core/time_scale.h"

namespace lava::replay {

// The first call builds the table of 256 remainders by shifting out eight bits, lowest first;
// later calls reuse it. The nine bytes "123456789" give 0xCBF43926, and no bytes give 0.
uint32_t RecordingChecksum(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (char b : bytes) crc = table[(crc ^ uint8_t(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

using Type = InputEvent::Type;

// The length is given because the literal would otherwise end at its zero byte, leaving seven
// characters.
constexpr std::string_view kMagic{"LAVAREC\0", 8};
constexpr uint8_t kHasStep = 1;
constexpr uint8_t kHasScreen = 2;
constexpr uint8_t kHasEvents = 4;
constexpr int kMostSkins = 32;
// Format 1 knew no daily runs: its sessions have no day of their own.
constexpr uint16_t kOldestFormatVersion = 1;
constexpr uint16_t kFirstFormatWithDays = 2;
constexpr uint16_t kFirstFormatWithWorldSeeds = 3;

class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    template <class T>
    void Put(T value) {
        using U = std::make_unsigned_t<T>;
        // Shifting is done on the unsigned type, so negative values store plainly: int32_t -2
        // becomes FE FF FF FF, lowest byte first on any host.
        const U bits = U(value);
        for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(char(uint8_t(bits >> (8 * i))));
    }
    void PutFloat(float value) { Put(FloatBits(value)); }

  private:
    std::string& out_;
};

// Reads from the front; the first failure is kept and every later read answers zero.
class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <class T>
    T Get() {
        using U = std::make_unsigned_t<T>;
        if (in_.size() < sizeof(T)) {
            Fail("it ends early");
            // Dropping the rest makes the reads that follow come up short as well, so a caller can
            // read many fields in a row and test Failed() once.
            in_ = {};
            return T{};
        }
        U bits = 0;
        // Through uint8_t first, or a char of 0x80 and up could widen as a negative number and set
        // the higher bits; through U next, so that a shift of up to 56 places is not done in an
        // int.
        for (size_t i = 0; i < sizeof(T); ++i) bits |= U(U(uint8_t(in_[i])) << (8 * i));
        in_.remove_prefix(sizeof(T));
        return T(bits);
    }
    float GetFloat() { return FloatFromBits(Get<uint32_t>()); }
    void Fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
    }
    void Reword(std::string error) { error_ = std::move(error); }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    size_t Left() const { return in_.size(); }

  private:
    std::string_view in_;
    std::string error_;
};

bool KeyInRange(uint8_t k) {
    return k <= uint8_t(kLastKey);
}

// The fields after the type byte must keep the order in which GetEvent reads them. A key's second
// byte packs the flags: 1 a repeat, 2 alt held, 3 both.
void PutEvent(Writer& w, const InputEvent& e) {
    w.Put(uint8_t(e.type));
    switch (e.type) {
        case Type::KeyDown:
        case Type::KeyUp:
            w.Put(uint8_t(e.key));
            w.Put(uint8_t((e.repeat ? 1 : 0) | (e.alt ? 2 : 0)));
            break;
        case Type::PointerDown:
        case Type::PointerUp:
        case Type::PointerMove:
            w.Put(int32_t(e.pointerId));
            w.PutFloat(e.x);
            w.PutFloat(e.y);
            break;
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp:
            w.Put(uint8_t(e.button));
            w.Put(int32_t(e.gamepad));
            break;
        case Type::GamepadAxisMotion:
            w.Put(uint8_t(e.axis));
            w.PutFloat(e.value);
            w.Put(int32_t(e.gamepad));
            break;
        case Type::FocusGained:
        case Type::FocusLost:
        case Type::Quit:
            break;
    }
}

InputEvent GetEvent(Reader& r) {
    InputEvent e;
    const uint8_t type = r.Get<uint8_t>();
    // Tested while still a plain byte: Quit and any number above it stop here, before the switch.
    if (type >= uint8_t(Type::Quit)) {
        r.Fail("an input event of unknown type " + std::to_string(type));
        return e;
    }
    e.type = Type(type);
    switch (e.type) {
        case Type::KeyDown:
        case Type::KeyUp: {
            const uint8_t key = r.Get<uint8_t>();
            const uint8_t bits = r.Get<uint8_t>();
            if (!KeyInRange(key) || bits > 3) r.Fail("a key event out of range");
            e.key = Key(key);
            e.repeat = bits & 1;
            e.alt = bits & 2;
            break;
        }
        case Type::PointerDown:
        case Type::PointerUp:
        case Type::PointerMove:
            e.pointerId = r.Get<int32_t>();
            e.x = r.GetFloat();
            e.y = r.GetFloat();
            if (!std::isfinite(e.x) || !std::isfinite(e.y)) r.Fail("a pointer event off the map");
            break;
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp: {
            const uint8_t button = r.Get<uint8_t>();
            if (button > uint8_t(GamepadButton::DpadRight)) r.Fail("a pad button out of range");
            e.button = GamepadButton(button);
            e.gamepad = r.Get<int32_t>();
            break;
        }
        case Type::GamepadAxisMotion: {
            const uint8_t axis = r.Get<uint8_t>();
            e.value = r.GetFloat();
            e.gamepad = r.Get<int32_t>();
            // Written as a negation so that a NaN value, for which both comparisons are false, is
            // refused too.
            if (axis > uint8_t(GamepadAxis::RightTrigger) || !(e.value >= -1 && e.value <= 1))
                r.Fail("a pad axis event out of range");
            e.axis = GamepadAxis(axis);
            break;
        }
        case Type::FocusGained:
        case Type::FocusLost:
        case Type::Quit:
            break;
    }
    return e;
}

// Writes the newest format's form, 46 bytes. The world seed takes its eight bytes even when there
// is none, as 0, and the byte before it tells that 0 from a real seed of 0.
void PutSettings(Writer& w, const SessionSettings& s) {
    for (int value :
         {s.ctrlMode, s.slideIntroStep, s.tapIntroStep, s.bestScore, s.coinCount, s.skinIndex})
        w.Put(int32_t(value));
    w.Put(s.ownedSkins);
    w.PutFloat(s.gameSpeed);
    w.Put(int32_t(s.dailyDay));
    w.Put(uint8_t(s.dailyRun ? 1 : 0));
    w.Put(uint8_t(s.worldDailySeed ? 1 : 0));
    w.Put(uint64_t(s.worldDailySeed.value_or(0)));
}

// Fields a format lacks keep the defaults of SessionSettings: a format 1 recording reads as no
// daily run, on day 19700101, with no world seed.
SessionSettings GetSettings(Reader& r, uint16_t format) {
    SessionSettings s;
    for (int* value : {&s.ctrlMode, &s.slideIntroStep, &s.tapIntroStep, &s.bestScore, &s.coinCount,
                       &s.skinIndex})
        *value = r.Get<int32_t>();
    s.ownedSkins = r.Get<uint32_t>();
    s.gameSpeed = r.GetFloat();
    if (format >= kFirstFormatWithDays) {
        s.dailyDay = r.Get<int32_t>();
        const uint8_t daily = r.Get<uint8_t>();
        if (!game::DayFromNumber(s.dailyDay) || daily > 1) r.Fail("a daily run's day out of range");
        s.dailyRun = daily == 1;
    }
    if (format >= kFirstFormatWithWorldSeeds) {
        const uint8_t world = r.Get<uint8_t>();
        const uint64_t seed = r.Get<uint64_t>();
        if (world > 1) r.Fail("a world daily seed out of range");
        if (world == 1) s.worldDailySeed = seed;
    }
    if (!(s.gameSpeed >= TimeScale::kMinSpeed && s.gameSpeed <= TimeScale::kMaxSpeed))
        r.Fail("a game speed out of range");
    if (s.ctrlMode != 0 && s.ctrlMode != 1) r.Fail("a control mode out of range");
    if (s.bestScore < 0 || s.coinCount < 0) r.Fail("a negative best score or purse");
    // The index is bounded first, as it is the shift count. Owned skins 5 (binary 101) allow skin
    // 0 or 2: 5 >> 1 & 1 is 0, so skin 1 is refused. Bit 0 must be set whatever is worn.
    if (s.skinIndex < 0 || s.skinIndex >= kMostSkins || !(s.ownedSkins >> s.skinIndex & 1) ||
        !(s.ownedSkins & 1))
        r.Fail("skins out of range");
    return s;
}

void PutHeader(Writer& w, const Recording& rec, uint32_t frameCount) {
    for (char c : kMagic) w.Put(uint8_t(c));
    w.Put(kRecordingFormatVersion);
    w.Put(rec.simulationVersion);
    w.Put(rec.seed);
    PutSettings(w, rec.settings);
    w.Put(uint16_t(rec.screen.width));
    w.Put(uint16_t(rec.screen.height));
    w.Put(uint32_t(rec.runNumber));
    for (int value :
         {rec.summary.floors, rec.summary.score, rec.summary.bestCombo, rec.summary.coins})
        w.Put(int32_t(value));
    w.Put(rec.summary.frames);
    w.Put(frameCount);
}

std::string Sealed(std::string bytes) {
    // Computed before Put appends to the same string, so the four checksum bytes are not part of
    // what they cover.
    const uint32_t crc = RecordingChecksum(bytes);
    Writer(bytes).Put(crc);
    return bytes;
}

ScreenSize GetScreen(Reader& r) {
    ScreenSize screen;
    screen.width = r.Get<uint16_t>();
    screen.height = r.Get<uint16_t>();
    if (screen.width < 1 || screen.height < 1) r.Fail("a screen of no size");
    return screen;
}

void GetFrames(Reader& r, Recording& rec, uint32_t count) {
    // Every frame takes a byte at least: a count beyond the bytes left is a lie, not a reason to
    // reserve memory for it.
    if (count > r.Left()) {
        r.Fail("it claims more frames than it holds");
        return;
    }
    rec.frames.resize(count);
    // The same starting point as a FrameLog: step 0 and the header's screen. A frame without a
    // flag takes over the value from the frame before, so these two must live outside the loop.
    float step = 0;
    ScreenSize screen = rec.screen;
    for (uint32_t i = 0; i < count && !r.Failed(); ++i) {
        FrameInput& frame = rec.frames[i];
        const uint8_t flags = r.Get<uint8_t>();
        if (flags & ~(kHasStep | kHasScreen | kHasEvents)) r.Fail("a frame of unknown form");
        if (flags & kHasStep) step = r.GetFloat();
        // The negated comparison catches NaN as well as negative steps; infinity needs the second
        // test. A step of 0 passes.
        if (!(step >= 0) || !std::isfinite(step)) r.Fail("a frame step out of range");
        if (flags & kHasScreen) screen = GetScreen(r);
        frame.seconds = step;
        frame.screen = screen;
        if (flags & kHasEvents) {
            const uint16_t events = r.Get<uint16_t>();
            // An event takes at least its type byte, so more events than bytes left cannot be
            // real. A flag with a count of 0 is refused too.
            if (events == 0 || events > r.Left()) r.Fail("a frame's events do not add up");
            for (uint16_t e = 0; e < events && !r.Failed(); ++e)
                frame.events.push_back(GetEvent(r));
        }
        if (r.Failed()) r.Reword("frame " + std::to_string(i + 1) + ": " + r.Error());
    }
}

std::string Refused(std::string_view why) {
    return "not a playable recording: " + std::string(why);
}

}  // namespace

// Stops at 63 MB of frames. The largest event, a pointer's, takes 13 bytes, so 65,535 of them come
// to 851,955 bytes, under the 1,048,576 kept back.
bool FrameLog::Full() const {
    // The header and one frame of a full event count fit in the megabyte kept back.
    return count_ >= kMostFrames || bytes_.size() >= kMostRecordingBytes - (size_t{1} << 20);
}

void FrameLog::Append(const FrameInput& frame) {
    Writer w(bytes_);
    // Bits are compared, not values, so a step of -0 after 0 is stored as a change and the replay
    // gets it exactly. From a new log, three frames of 1/60 s with no events on the same screen
    // take 5, 1 and 1 bytes.
    const bool newStep = FloatBits(frame.seconds) != FloatBits(step_);
    const bool newScreen = frame.screen != screen_;
    const bool events = !frame.events.empty();
    w.Put(uint8_t((newStep ? kHasStep : 0) | (newScreen ? kHasScreen : 0) |
                  (events ? kHasEvents : 0)));
    if (newStep) w.PutFloat(frame.seconds);
    if (newScreen) {
        w.Put(uint16_t(frame.screen.width));
        w.Put(uint16_t(frame.screen.height));
    }
    if (events) {
        w.Put(uint16_t(frame.events.size()));
        for (const InputEvent& e : frame.events) PutEvent(w, e);
    }
    step_ = frame.seconds;
    screen_ = frame.screen;
    ++count_;
}

// The log must have been started with header.screen: the reader begins from the header's, and a
// first frame that matched another screen would be stored without one.
std::string EncodeRecording(const Recording& header, const FrameLog& log) {
    std::string bytes;
    Writer w(bytes);
    PutHeader(w, header, log.Count());
    bytes += log.Bytes();
    return Sealed(std::move(bytes));
}

std::string EncodeRecording(const Recording& recording) {
    FrameLog log(recording.screen);
    for (const FrameInput& frame : recording.frames) log.Append(frame);
    return EncodeRecording(recording, log);
}

DecodedRecording DecodeRecording(std::string_view bytes) {
    DecodedRecording out;
    Recording& rec = out.recording;
    if (bytes.size() > kMostRecordingBytes) {
        out.error = Refused("it holds more than the " + std::to_string(kMostRecordingBytes >> 20) +
                            " MB a recording may");
        return out;
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        out.error = "not a recording of this game";
        return out;
    }
    Reader r(bytes.substr(kMagic.size()));
    const uint16_t format = r.Get<uint16_t>();
    rec.simulationVersion = r.Get<uint32_t>();
    if (r.Failed()) {
        out.error = Refused("it is cut short");
        return out;
    }
    // The format is tested before the simulation version, and both before the checksum, so a
    // recording of another version is told apart from a damaged one.
    if (format < kOldestFormatVersion || format > kRecordingFormatVersion) {
        out.error = "a recording of format " + std::to_string(format) +
                    "; this game reads formats " + std::to_string(kOldestFormatVersion) + " to " +
                    std::to_string(kRecordingFormatVersion);
        return out;
    }
    if (rec.simulationVersion != kSimulationVersion) {
        out.error = "a recording of simulation version " + std::to_string(rec.simulationVersion) +
                    "; this game plays version " + std::to_string(kSimulationVersion) +
                    ", so the run would not play the same";
        return out;
    }
    if (bytes.size() < kMagic.size() + 4) {
        out.error = Refused("it is cut short");
        return out;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader tail(bytes.substr(body.size()));
    if (tail.Get<uint32_t>() != RecordingChecksum(body)) {
        out.error = Refused("its checksum does not match: it is damaged, cut short or edited");
        return out;
    }

    Reader h(body.substr(kMagic.size() + 2 + 4));
    rec.seed = h.Get<uint64_t>();
    rec.settings = GetSettings(h, format);
    rec.screen = GetScreen(h);
    rec.runNumber = int(h.Get<uint32_t>());
    for (int* value :
         {&rec.summary.floors, &rec.summary.score, &rec.summary.bestCombo, &rec.summary.coins})
        *value = h.Get<int32_t>();
    rec.summary.frames = h.Get<uint64_t>();
    const uint32_t count = h.Get<uint32_t>();
    // The summary's frames must lie below the frame count: 100 frames allow at most 99, and a
    // count of 0 is always refused. A run number above 2,147,483,647 turns negative in the cast to
    // int and fails the first test.
    if (rec.runNumber < 1 || rec.summary.floors < 0 || rec.summary.score < 0 ||
        rec.summary.bestCombo < 0 || rec.summary.coins < 0 || rec.summary.frames >= count)
        h.Fail("a run summary out of range");
    if (count > kMostFrames)
        h.Fail("it claims " + std::to_string(count) + " frames, more than the " +
               std::to_string(kMostFrames) + " a recording may hold");
    // Frames are read only after the header has passed, so the count is known to be within
    // kMostFrames before GetFrames sizes the vector by it.
    if (!h.Failed()) GetFrames(h, rec, count);
    if (!h.Failed() && h.Left() != 0) h.Fail("bytes run on past its last frame");
    if (h.Failed()) {
        out.error = Refused(h.Error());
        // The header's fields stay filled in, so a caller must go by the error and not by the
        // recording.
        rec.frames.clear();
    }
    return out;
}

}  // namespace lava::replay
