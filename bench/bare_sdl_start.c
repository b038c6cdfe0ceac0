/* The floor under the game's start: a bare SDL program that opens a 540x960 window with a
 * renderer as the game's window backend does (accelerated and vsynced, else software), draws one
 * frame and quits. Given a font it also starts SDL_ttf and draws one line of text in that font,
 * the least a window that shows words must do.
 *   bare_sdl_start [FONT]      SDL_VIDEODRIVER=dummy for the headless floor
 * Build: gcc -O2 bare_sdl_start.c -o bare_sdl_start $(pkg-config --cflags --libs sdl2 SDL2_ttf)
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>

int main(int argc, char** argv) {
    /* Initialise */
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "bare_sdl_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        fprintf(stderr, "bare_sdl_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        fprintf(stderr, "bare_sdl_start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* text = NULL;
    SDL_Rect textRect = {20, 20, 0, 0};
    if (argc > 1) {
        TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont(argv[1], 40) : NULL;
        if (!font) {
            fprintf(stderr, "bare_sdl_start: %s\n", TTF_GetError());
            return 1;
        }
        SDL_Color white = {255, 255, 255, 255};
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Lava Leap 0123", white);
        if (line) {
            text = SDL_CreateTextureFromSurface(renderer, line);
            textRect.w = line->w;
            textRect.h = line->h;
            SDL_FreeSurface(line);
        }
        TTF_CloseFont(font);
    }

    /* One frame */
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 30, 20, 40, 255);
    SDL_RenderClear(renderer);
    if (text) SDL_RenderCopy(renderer, text, NULL, &textRect);
    SDL_RenderPresent(renderer);

    /* Shut down */
    if (text) SDL_DestroyTexture(text);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (argc > 1) TTF_Quit();
    SDL_Quit();
    return 0;
}
