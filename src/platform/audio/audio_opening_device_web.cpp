// In the browser the sound card is opened at once: the page has no thread to open it on, and
// opening only makes an audio context, which the browser keeps silent until the first touch or
// key.
#include "platform/audio/detail/audio_device.h"
#include "platform/core/log.h"

namespace lava {

std::unique_ptr<AudioDevice> OpenMixerDeviceInBackground() {
    std::string error;
    std::unique_ptr<AudioDevice> device = OpenMixerDevice(error);
    if (device) return device;
    Log::Error("no sound: the audio device cannot be opened (" + error + ")");
    return MakeNullAudioDevice();
}

}  // namespace lava
