// Large blended fills through a picture of their colour must look like SDL's own blended fill:
// same pixels (within a step of rounding), same edges for rectangles off whole pixels or
// partly off the screen, into a target texture too, and a bounded number of pictures kept.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/render/flat_fills.h"

namespace {

constexpr int kW = 300, kH = 400;

// The software renderer draws straight into the surface, so no window is needed. The surface must
// stay declared first, because the renderer is built from it, and the destructor lets go of them
// in the reverse order.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A background with something in it, so that blending shows.
    void Paint() {
        // Tiles are written as they are, and this mode stays set afterwards, so the SDL side must
        // switch to blending before its own fill.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (int y = 0; y < kH; y += 20)
            for (int x = 0; x < kW; x += 20) {
                // Red wraps past 255: the column at x = 260 gets 4. Green reaches 190 at most and
                // blue stays at 115 or above.
                SDL_SetRenderDrawColor(renderer, Uint8(x), Uint8(y / 2), Uint8(255 - x / 2), 255);
                SDL_Rect r{x, y, 20, 20};
                SDL_RenderFillRect(renderer, &r);
            }
    }
    std::vector<Uint32> Pixels() {
        SDL_RenderFlush(renderer);
        std::vector<Uint32> out(size_t(kW) * kH);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
        return out;
    }
};

// Compares blue, green and red but skips the alpha byte. 0xFF102030 against 0xFF122030 gives 2.
// The second picture must be at least as long as the first.
int WorstChannelGap(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            worst =
                std::max(worst, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return worst;
}

TEST(FlatFillsTest, LooksLikeSdlsBlendedFill) {
    // The third rectangle spans x -50 to 350 and y 300 to 500, so it sticks out on the left, right
    // and bottom.
    struct Case {
        const char* what;
        SDL_FRect dst;
        SDL_Color color;
    } cases[] = {
        {"a popup's dim over the whole screen", {0, 0, kW, kH}, {0, 0, 0, 150}},
        {"off whole pixels", {10.4f, 20.6f, 200.3f, 250.5f}, {255, 240, 200, 90}},
        {"partly off the screen", {-50, 300, 400, 200}, {30, 200, 60, 200}},
        {"opaque", {40, 40, 200, 300}, {12, 34, 56, 255}},
        {"small, the plain way", {5, 5, 30, 30}, {200, 10, 10, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New canvases for each case, so one fill never shows through the next.
        Canvas sdl, ours;
        sdl.Paint();
        ours.Paint();
        SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(sdl.renderer, &c.dst);
        engine::FlatFills::Fill(ours.renderer, c.dst, c.color);
        EXPECT_LE(WorstChannelGap(sdl.Pixels(), ours.Pixels()), 2);
    }
}

TEST(FlatFillsTest, FillsATargetTextureAndKeepsFewPictures) {
    Canvas sdl, ours;
    std::vector<std::vector<Uint32>> frames;
    // The order matters: frames[0] is SDL's picture and frames[1] is ours.
    for (Canvas* c : {&sdl, &ours}) {
        SDL_Texture* target = SDL_CreateTexture(c->renderer, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, 200, 150);
        ASSERT_TRUE(target);
        SDL_SetRenderTarget(c->renderer, target);
        SDL_SetRenderDrawColor(c->renderer, 90, 90, 90, 255);
        SDL_RenderClear(c->renderer);
        const SDL_FRect all{0, 0, 200, 150};
        if (c == &sdl) {
            SDL_SetRenderDrawBlendMode(c->renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(c->renderer, 250, 250, 0, 100);
            SDL_RenderFillRectF(c->renderer, &all);
        } else {
            engine::FlatFills::Fill(c->renderer, all, {250, 250, 0, 100});
        }
        std::vector<Uint32> px(200 * 150);
        // Reads the current target, so it has to come before the target is set back to the canvas.
        SDL_RenderReadPixels(c->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 200 * 4);
        frames.push_back(px);
        // Set back before the texture is destroyed; the fills further down then land on the
        // canvas.
        SDL_SetRenderTarget(c->renderer, nullptr);
        SDL_DestroyTexture(target);
    }
    EXPECT_LE(WorstChannelGap(frames[0], frames[1]), 2);

    // Eight different colours, twice the limit, so the check fails if a picture is kept for each.
    for (Uint8 shade = 0; shade < 8; ++shade)
        engine::FlatFills::Fill(ours.renderer, {0, 0, kW, kH}, {shade, shade, shade, 100});
    EXPECT_LE(engine::FlatFills::kept(), 4);
}

}  // namespace
