// Engine-internal: pictures' files decoded on worker threads ahead of their first draw. A file
// waits in a queue, in the order it was handed in, for one of a few workers; whoever asks for its
// pixels first (a worker, or the picture itself when drawn before its turn) decodes it, once.
// Workers never log: the picture logs what went wrong when it takes the pixels.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lava {

// A file decoded to the pixels a picture of that size holds; empty pixels and the reason, logged
// by the picture that takes them, when it cannot be.
struct DecodedFile {
    std::vector<uint32_t> argb;
    std::string error;
};
DecodedFile DecodePictureFile(const std::string& file, int width, int height);

class PictureDecode {
  public:
    PictureDecode(std::string file, int width, int height);
    // Hands the decode to the workers, which start with the first file handed in.
    static std::shared_ptr<PictureDecode> Queue(std::string file, int width, int height);

    // The pixels: decoded here if no worker has started on them, else waited for.
    DecodedFile Take();
    // For a worker: decodes unless someone has started already.
    void Run();

  private:
    enum class State { Waiting, Decoding, Done };
    // Claims the decode for the caller if nobody has started it.
    bool Claim();
    void Decode();

    const std::string file_;
    const int width_;
    const int height_;
    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    DecodedFile decoded_;
};

// Queues the decode for the workers (picture_decode_workers_desktop.cpp); in the browser, which
// has no threads to spare, for nobody (picture_decode_workers_web.cpp).
void HandToWorkers(std::weak_ptr<PictureDecode> decode);

}  // namespace lava
