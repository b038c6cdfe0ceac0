// Internal to the audio service: a device that stands in for the sound card while the card is
// opened on a worker thread, so that neither the first scene nor its first frame waits for it.
// The card starts opening at the second Advance, once the first frame is out (nothing is heard
// before the card is open anyway), or when something needs the card itself.
//
// Until the card is open, clips are loaded by their files' headers (their length) and sounds
// played are kept, and ended by the time they are advanced by, as the null device ends them. The
// first Advance that finds the card open hands it all: each clip gets the card's samples, and the
// sounds still playing start on the card in the order they were asked for, at their current
// gain. A sound that ended before the card opened is not heard late: it is dropped. Loops always
// start. A card that cannot be opened leaves the null device in its place, logged once.
// Audible() waits for the card.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/detail/audio_device.h"

namespace lava {

struct OpenedAudioDevice {
    std::unique_ptr<AudioDevice> device;  // nullptr when the card cannot be opened
    std::string error;                    // why not
};

// `open` opens the card; it is called once, on a worker thread.
std::unique_ptr<AudioDevice> MakeOpeningAudioDevice(std::function<OpenedAudioDevice()> open);

}  // namespace lava
