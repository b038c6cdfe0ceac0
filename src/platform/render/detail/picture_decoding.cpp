/*
 * Decodes a picture's file exactly once, whichever thread gets to it first. Run and Take both go
 * through Claim, which lets a single caller move the state from Waiting to Decoding; Decode then
 * stores the result, marks it Done and wakes whoever waits in Take.
 */
#include "platform/render/detail/picture_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/detail/picture_surface.h"

namespace lava {

DecodedFile DecodePictureFile(const std::string& file, int width, int height) {
    DecodedFile out;
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (!decoded) {
        out.error = "cannot read the picture " + file + ": " + IMG_GetError();
        return out;
    }
    // The pixel count must match the size given beforehand, so any other size yields an error and
    // no pixels.
    if (decoded->w == width && decoded->h == height)
        out.argb = ArgbPixels(decoded, out.error);
    else
        out.error = "cannot read the picture " + file + ": its size is not its header's";
    SDL_FreeSurface(decoded);
    return out;
}

PictureDecode::PictureDecode(std::string file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height) {}

std::shared_ptr<PictureDecode> PictureDecode::Queue(std::string file, int width, int height) {
    auto decode = std::make_shared<PictureDecode>(std::move(file), width, height);
    // The queue gets a weak handle: dropping the returned pointer early cancels the decode.
    HandToWorkers(decode);
    return decode;
}

DecodedFile PictureDecode::Take() {
    if (Claim()) Decode();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
    // Moved out, so the pixels can be taken only once.
    return std::move(decoded_);
}

void PictureDecode::Run() {
    if (Claim()) Decode();
}

bool PictureDecode::Claim() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Waiting) return false;
    state_ = State::Decoding;
    return true;
}

void PictureDecode::Decode() {
    DecodedFile decoded = DecodePictureFile(file_, width_, height_);
    {
        // Locked just to publish; the slow decoding above holds no lock.
        std::lock_guard lock(mutex_);
        decoded_ = std::move(decoded);
        state_ = State::Done;
    }
    done_.notify_all();
}

}  // namespace lava
