/* The yardstick of the start-up benchmarks: the least SDL program with the game's stack. It opens a
   window and renderer like the game's, the sound device through SDL_mixer, loads one PNG and draws
   one TrueType line, presents one frame and ends. Without a sound device it goes on silent, as the
   game does.

     bench_sdl_bare [--window WxH]   (540 x 960 unless said) */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(int argc, char** argv) {
    int width = 540, height = 960;
    if (argc == 3 && strcmp(argv[1], "--window") == 0) {
        if (sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return 2;
    } else if (argc != 1) {
        fprintf(stderr, "usage: bench_sdl_bare [--window WxH]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == NULL) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == NULL) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == NULL) return 1;
    const int sound = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (sound) Mix_Init(MIX_INIT_OGG);

    SDL_Texture* picture = IMG_LoadTexture(renderer, OMBREVANE_ASSETS "/pictures/board/board_plate.png");
    TTF_Font* font = TTF_OpenFont(OMBREVANE_ASSETS "/fonts/DejaVuSans-Bold.ttf", 60);
    SDL_Texture* line = NULL;
    int line_w = 0, line_h = 0;
    if (font != NULL) {
        const SDL_Color white = {255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Ombrevane", white);
        if (s != NULL) {
            line = SDL_CreateTextureFromSurface(renderer, s);
            line_w = s->w;
            line_h = s->h;
            SDL_FreeSurface(s);
        }
    }
    if (picture == NULL || line == NULL) return 1;

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 24, 28, 48, 255);
    SDL_RenderClear(renderer);
    SDL_Rect where = {70, 280, 400, 400};
    SDL_RenderCopy(renderer, picture, NULL, &where);
    SDL_Rect text = {(width - line_w) / 2, 100, line_w, line_h};
    SDL_RenderCopy(renderer, line, NULL, &text);
    SDL_RenderPresent(renderer);
    if (getenv("OMBREVANE_BENCH_FIRST_FRAME") != NULL) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        printf("first_frame_ns %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fflush(stdout);
    }
    SDL_DestroyTexture(line);
    SDL_DestroyTexture(picture);
    TTF_CloseFont(font);
    if (sound) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
