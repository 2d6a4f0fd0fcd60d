/* The yardstick of the drawing benchmarks: the least SDL program that keeps a window moving. Each
   frame it copies one blended picture of the window's own size (no scaling) and 200 small sprites
   that drift, presents, and keeps to 60 frames a second. It prints "begin" once its first second is
   over, then "drawn N" (the frames drawn since) and "end" after the held seconds, as
   bench_screen_driver does, so screens.py reads both the same way.

     bench_sdl_least_draw [--window WxH] [--seconds S] */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { sprites = 200, sprite_size = 24 };

/* The picture stretched once to the window's size, its transparency kept: each frame then copies it
   one to one, as a game copies its composed background, rather than scaling it every frame. */
static SDL_Texture* window_sized_picture(SDL_Renderer* renderer, const char* file, int width, int height) {
    SDL_Surface* loaded = IMG_Load(file);
    if (loaded == NULL) return NULL;
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = NULL;
    if (sized != NULL) {
        SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(loaded, NULL, sized, NULL) == 0) texture = SDL_CreateTextureFromSurface(renderer, sized);
        SDL_FreeSurface(sized);
    }
    SDL_FreeSurface(loaded);
    return texture;
}

int main(int argc, char** argv) {
    int width = 540, height = 960;
    double seconds = 10.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--window") == 0 && sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
        if (strcmp(argv[i], "--seconds") == 0) {
            seconds = atof(argv[i + 1]);
            continue;
        }
        fprintf(stderr, "usage: bench_sdl_least_draw [--window WxH] [--seconds S]\n");
        return 2;
    }
    if (width <= 0 || height <= 0 || !(seconds > 0)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return 1;
    SDL_Window* window = SDL_CreateWindow("least", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == NULL) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == NULL) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == NULL) return 1;
    int out_w = width, out_h = height;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    SDL_Texture* picture = window_sized_picture(renderer, OMBREVANE_ASSETS "/pictures/scenery/backgrounds/night_hills_near.png",
                                                out_w, out_h);
    SDL_Texture* dot = IMG_LoadTexture(renderer, OMBREVANE_ASSETS "/pictures/scenery/particles/confetti.png");
    if (picture == NULL || dot == NULL) return 1;
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);

    float x[sprites], y[sprites], dx[sprites], dy[sprites];
    srand(7);
    for (int i = 0; i < sprites; ++i) {
        x[i] = (float)(rand() % out_w), y[i] = (float)(rand() % out_h);
        dx[i] = (float)(rand() % 200 - 100) / 60.0f, dy[i] = (float)(rand() % 200 - 100) / 60.0f;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame_ticks = frequency / 60;
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 next = start;
    int begun = 0;
    long drawn = 0;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        const double held = (double)(SDL_GetPerformanceCounter() - start) / (double)frequency;
        if (!begun && held >= 1.0) {
            printf("begin\n");
            fflush(stdout);
            begun = 1;
        }
        if (held >= 1.0 + seconds) break;
        SDL_SetRenderDrawColor(renderer, 24, 28, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, NULL, NULL);
        for (int i = 0; i < sprites; ++i) {
            x[i] += dx[i], y[i] += dy[i];
            if (x[i] < 0 || x[i] > (float)out_w) dx[i] = -dx[i];
            if (y[i] < 0 || y[i] > (float)out_h) dy[i] = -dy[i];
            const SDL_Rect where = {(int)x[i], (int)y[i], sprite_size, sprite_size};
            SDL_RenderCopy(renderer, dot, NULL, &where);
        }
        SDL_RenderPresent(renderer);
        if (begun) ++drawn;
        next += frame_ticks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay((Uint32)((next - now) * 1000 / frequency));
        else next = now;
    }
    printf("drawn %ld\nend\n", drawn);
    fflush(stdout);
    SDL_DestroyTexture(dot);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
