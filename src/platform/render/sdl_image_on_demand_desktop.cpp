// SDL_image, loaded when the first picture is decoded or written instead of with the program: the
// library and the decoders it brings for formats the game never reads (JPEG, TIFF, WebP and
// theirs) are a good part of the loader's work at every start, and pictures are decoded only when
// drawn, so a headless run without a screenshot never needs them. Each function here stands in
// for the library's own and calls it; while the library cannot be loaded, each fails with the
// reason as an unreadable file does.
#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

namespace {

constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

// Loaded by whichever thread decodes first, often a worker while the scene is still loading. The
// PNG reader is readied with it, once: the readying that each decode would otherwise start
// itself is not safe to run on two threads at a time.
void* Library() {
    static void* library = nullptr;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        library = SDL_LoadObject(kLibrary);
        if (!library) return;
        using Init = decltype(::IMG_Init);
        if (auto* init = reinterpret_cast<Init*>(SDL_LoadFunction(library, "IMG_Init")))
            init(IMG_INIT_PNG);
    });
    return library;
}

// The library's function of that name, looked up once; nullptr without the library.
template <class Function>
Function* Find(const char* name) {
    void* library = Library();
    return library ? reinterpret_cast<Function*>(SDL_LoadFunction(library, name)) : nullptr;
}

int CannotLoad() {
    return SDL_SetError("cannot load %s", kLibrary);
}

}  // namespace

extern "C" {

SDL_Surface* SDLCALL IMG_Load(const char* file) {
    static auto* const real = Find<decltype(::IMG_Load)>("IMG_Load");
    if (!real) {
        CannotLoad();
        return nullptr;
    }
    return real(file);
}

int SDLCALL IMG_SavePNG(SDL_Surface* surface, const char* file) {
    static auto* const real = Find<decltype(::IMG_SavePNG)>("IMG_SavePNG");
    return real ? real(surface, file) : CannotLoad();
}

}  // extern "C"
