// A bare SDL2 program, the floor under the game's launch: SDL started without a window, a
// 720x1280 screen in memory with the software renderer, cleared and presented once.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(0) != 0) {
        return 1;
    }
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = screen != nullptr ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (renderer != nullptr) {
        SDL_SetRenderDrawColor(renderer, 12, 22, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(screen);
    SDL_Quit();
    return 0;
}
