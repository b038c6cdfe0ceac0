// Engine-internal: pictures to SDL surfaces and back, for textures, ready copies and rendered
// text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace lava {

class Picture;

// A surface over the picture's own pixels (no copy), valid while the picture lives; the caller
// frees it with SDL_FreeSurface. nullptr if SDL cannot make one.
SDL_Surface* BorrowSurface(const Picture& picture);
// A copy of any SDL surface as a picture; nullptr (and a logged reason) on failure.
std::shared_ptr<Picture> PictureFromSurface(SDL_Surface* surface);
// The surface's pixels as a picture holds them, row by row, each 0xAARRGGBB; empty (and a logged
// reason) on failure.
std::vector<uint32_t> ArgbPixels(SDL_Surface* surface);
// The same with the reason given back instead of logged, for worker threads.
std::vector<uint32_t> ArgbPixels(SDL_Surface* surface, std::string& error);

}  // namespace lava
