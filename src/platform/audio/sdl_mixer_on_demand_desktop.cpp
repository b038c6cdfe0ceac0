// SDL_mixer, loaded when the sound card is first opened instead of with the program: the library
// and the dozens it brings (synthesisers, decoders, their toolkits) are a third of a headless
// run's memory and of the loader's work at every start, and neither a headless run nor a window
// before its card opens (on a worker thread) has any use for them. Each function here stands in
// for the library's own and calls it; while the library cannot be loaded, opening the card fails
// with the reason, as a missing card does, and the game plays on without sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

void* Library() {
    static void* library = nullptr;
    static std::once_flag loaded;
    std::call_once(loaded, [] { library = SDL_LoadObject(kLibrary); });
    return library;
}

// The library's function of that name, looked up once; nullptr without the library.
template <class Function>
Function* Find(const char* name) {
    void* library = Library();
    return library ? reinterpret_cast<Function*>(SDL_LoadFunction(library, name)) : nullptr;
}

#define LAVA_MIXER_CALL(name, fallback, ...)                 \
    static auto* const real = Find<decltype(::name)>(#name); \
    if (!real) return fallback;                              \
    return real(__VA_ARGS__)

}  // namespace

extern "C" {

int SDLCALL Mix_Init(int flags) {
    LAVA_MIXER_CALL(Mix_Init, 0, flags);
}

void SDLCALL Mix_Quit(void) {
    LAVA_MIXER_CALL(Mix_Quit, void());
}

int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    if (!Library()) return SDL_SetError("cannot load %s: %s", kLibrary, SDL_GetError());
    LAVA_MIXER_CALL(Mix_OpenAudio, -1, frequency, format, channels, chunksize);
}

void SDLCALL Mix_CloseAudio(void) {
    LAVA_MIXER_CALL(Mix_CloseAudio, void());
}

int SDLCALL Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    LAVA_MIXER_CALL(Mix_QuerySpec, 0, frequency, format, channels);
}

int SDLCALL Mix_AllocateChannels(int numchans) {
    LAVA_MIXER_CALL(Mix_AllocateChannels, 0, numchans);
}

Mix_Chunk* SDLCALL Mix_LoadWAV(const char* file) {
    LAVA_MIXER_CALL(Mix_LoadWAV, nullptr, file);
}

void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) {
    LAVA_MIXER_CALL(Mix_FreeChunk, void(), chunk);
}

void SDLCALL Mix_SetPostMix(void(SDLCALL* mix_func)(void* udata, Uint8* stream, int len),
                            void* arg) {
    LAVA_MIXER_CALL(Mix_SetPostMix, void(), mix_func, arg);
}

int SDLCALL Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    LAVA_MIXER_CALL(Mix_PlayChannel, -1, channel, chunk, loops);
}

int SDLCALL Mix_Volume(int channel, int volume) {
    LAVA_MIXER_CALL(Mix_Volume, 0, channel, volume);
}

int SDLCALL Mix_HaltChannel(int channel) {
    LAVA_MIXER_CALL(Mix_HaltChannel, 0, channel);
}

int SDLCALL Mix_Playing(int channel) {
    LAVA_MIXER_CALL(Mix_Playing, 0, channel);
}

}  // extern "C"
