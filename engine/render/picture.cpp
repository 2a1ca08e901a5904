/*
 * Holds pixels as RGBA bytes with no padding between rows, and moves them between SDL surfaces,
 * PNG data, textures and render targets. Saving wraps the vector in a surface without copying it.
 * Loading ends in FromSurface, which converts whatever format arrived. Failures come back as an
 * empty result, nullopt, null or false.
 */
#include "engine/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Negative sizes become 0, giving an empty picture. pixels_ is sized from w_ and h_, so those two
// must stay declared before it.
Picture::Picture(int width, int height)
    : w_(std::max(0, width)), h_(std::max(0, height)), pixels_(size_t(w_) * h_ * 4, 0) {}

Rgba8 Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    const uint8_t* p = &pixels_[(size_t(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Picture::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &pixels_[(size_t(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Picture Picture::Crop(int x, int y, int w, int h) const {
    Picture out(w, h);
    for (int row = 0; row < out.h_; ++row) {
        int sy = y + row;
        if (sy < 0 || sy >= h_) continue;
        // Columns of the piece that overlap the picture. With a 10-wide picture, x -3 and w 8, x0
        // is 3 and x1 is 8, so source columns 0 to 4 land in columns 3 to 7.
        int x0 = std::max(0, -x), x1 = std::min(out.w_, w_ - x);
        if (x1 <= x0) continue;
        std::memcpy(&out.pixels_[(size_t(row) * out.w_ + x0) * 4],
                    &pixels_[(size_t(sy) * w_ + x + x0) * 4], size_t(x1 - x0) * 4);
    }
    return out;
}

namespace {

// The surface borrows p's pixels, so p must outlive it and keep its storage; freeing the surface
// leaves them alone.
SDL_Surface* WrapSurface(const Picture& p) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.data()), p.width(), p.height(),
                                              32, p.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

// Takes ownership of s and frees it on every path. Null is accepted, so a loader's result can be
// passed straight in.
std::optional<Picture> FromSurface(SDL_Surface* s) {
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    Picture p(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(p.data() + size_t(y) * rgba->w * 4,
                    static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return p;
}

// SDL2 has no growing memory stream; this one appends to a vector.
struct VectorSink {
    std::vector<uint8_t>* out;
};
size_t SinkWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* sink = static_cast<VectorSink*>(ctx->hidden.unknown.data1);
    const auto* b = static_cast<const uint8_t*>(ptr);
    sink->out->insert(sink->out->end(), b, b + size * num);
    return num;
}
Sint64 SinkSize(SDL_RWops* ctx) {
    return Sint64(static_cast<VectorSink*>(ctx->hidden.unknown.data1)->out->size());
}
// The offset is ignored: writes only append, so the position is always the end.
Sint64 SinkSeek(SDL_RWops* ctx, Sint64, int) { return SinkSize(ctx); }
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees the stream alone; the vector belongs to the caller.
int SinkClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

std::vector<uint8_t> Picture::EncodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    SDL_Surface* s = WrapSurface(*this);
    if (!s) return out;
    VectorSink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    // The 1 has SDL_image close rw, which ends in SinkClose, so rw must not be freed again here. A
    // failed save may have written some bytes, hence the clear.
    if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    SDL_FreeSurface(s);
    return out;
}

std::optional<Picture> Picture::DecodePng(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return std::nullopt;
    return FromSurface(IMG_LoadTyped_RW(rw, 1, "PNG"));
}

bool Picture::SavePng(const std::string& path) const {
    if (empty()) return false;
    SDL_Surface* s = WrapSurface(*this);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

std::optional<Picture> Picture::LoadPng(const std::string& path) {
    return FromSurface(IMG_Load(path.c_str()));
}

SDL_Texture* Picture::CreateTexture(SDL_Renderer* renderer) const {
    if (!renderer || empty()) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w_, h_);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels_.data(), w_ * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

Picture Picture::ReadFrom(SDL_Renderer* renderer, int width, int height) {
    Picture p(width, height);
    if (!renderer || p.empty()) return {};
    // A pitch of width * 4 matches the picture's packed rows, so SDL can write straight into them.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.data(), width * 4) != 0)
        return {};
    return p;
}

}  // namespace engine
