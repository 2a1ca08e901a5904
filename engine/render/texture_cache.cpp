/*
 * Makes SDL textures from art files on demand and keeps them in one shared State. An SVG request
 * goes from Svg through LoadSvg, which parses a path once, to Rasterise, which renders it at the
 * size asked for; Image loads a picture straight into a texture. Textures die with the display's
 * renderer, so the lookups first compare the display generation and drop old pointers. A texture
 * pointer kept by a caller may be dead once version has changed.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/render_util.h"

namespace engine {

namespace render_util {

uint32_t DisplayGeneration() {
    // The window's ID stands for the life of its renderer; 0 means there is no window.
    SDL_Window* w = Display::window();
    return w ? SDL_GetWindowID(w) : 0;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE);
}

namespace {

// A solid white disc n pixels across with a soft rim one texel wide.
SDL_Texture* MakeDisc(SDL_Renderer* r, int n) {
    std::vector<uint32_t> px(size_t(n) * size_t(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / float(n) * 2 - 1, dy = (y + 0.5f) / float(n) * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // One pixel is 2 / n in units of d, so this is the distance to the rim in pixels, cut
            // off at 1. With n = 10 and d = 0.9 it gives 0.5, half covered.
            float a = mathf::Clamp01((1.f - d) * float(n) * 0.5f);
            // The colour stays white even where alpha is 0, so linear filtering does not darken
            // the rim.
            px[size_t(y) * size_t(n) + size_t(x)] = (uint32_t(a * 255.f + 0.5f) << 24) | 0xFFFFFFu;
        }
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
    if (tex) {
        SDL_UpdateTexture(tex, nullptr, px.data(), n * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

}  // namespace

SDL_Texture* DiscTexture() { return DiscTexture(kMostDiscPixels); }

SDL_Texture* DiscTexture(int pixels) {
    static std::vector<SDL_Texture*> sized(kMostDiscPixels + 1, nullptr);
    static uint32_t gen = 0;
    pixels = std::clamp(pixels, 1, kMostDiscPixels);
    if (gen != DisplayGeneration()) {  // the old renderer freed them
        std::fill(sized.begin(), sized.end(), nullptr);
        gen = DisplayGeneration();
    }
    // A reference into the table, so a new disc is cached by the assignment; if making it fails
    // the slot stays null and the next call tries again.
    SDL_Texture*& tex = sized[size_t(pixels)];
    if (!tex)
        if (SDL_Renderer* r = Display::renderer()) tex = MakeDisc(r, pixels);
    return tex;
}

}  // namespace render_util

namespace TextureCache {

namespace {

// The handle is a reference owned by the cache, given back in Clear.
struct ParsedSvg {
    RsvgHandle* handle = nullptr;
    Vec2 size;
};

// The textures and images maps say what is cached; opaque, screenCopies and held are keyed by
// those same pointers. They must be emptied together, because a new texture may get the address of
// a destroyed one and would inherit its flags. A path in missing is refused by both Svg and Image
// until Clear.
struct State {
    uint32_t generation = 0;
    std::unordered_map<std::string, ParsedSvg> svgs;  // parsed once, kept across displays
    std::unordered_set<std::string> missing;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures;
    std::unordered_map<std::string, SDL_Texture*> images;
    std::unordered_set<SDL_Texture*> opaque;
    std::unordered_map<SDL_Texture*, SDL_Texture*> screenCopies;  // of opaque art
    std::unordered_set<SDL_Texture*> held;
    uint32_t version = 0;
};

// Every cached texture is about to go.
void Forget(State& s) {
    // Drops records only: the caller has destroyed the textures, or their renderer has. It also
    // empties held for pictures that are to stay, so those must be added again.
    s.opaque.clear();
    s.screenCopies.clear();
    s.held.clear();
    ++s.version;
}

State& S() {
    static State s;
    return s;
}

// Textures made for a display that has closed were freed with its renderer.
void CheckGeneration() {
    State& s = S();
    uint32_t g = render_util::DisplayGeneration();
    if (g != s.generation) {
        // No SDL_DestroyTexture here, since the pointers are already dead. Parsed SVGs and missing
        // paths do not depend on a display and stay.
        s.textures.clear();
        s.images.clear();
        Forget(s);
        s.generation = g;
    }
}

// Compared with the number of rasterised SVG textures; pictures and screen copies are not counted.
constexpr size_t kMaxTextures = 768;

const ParsedSvg* LoadSvg(const std::string& path) {
    State& s = S();
    // The pointer stays good while other art is added, as unordered_map does not move its
    // elements; Clear ends it.
    if (auto it = s.svgs.find(path); it != s.svgs.end()) return &it->second;
    if (s.missing.count(path)) return nullptr;
    GError* err = nullptr;
    std::string full = Resources::FullPath(path);
    RsvgHandle* h = rsvg_handle_new_from_file(full.c_str(), &err);
    if (!h) {
        Log::Warning("Missing or unreadable art: " + path +
                     (err ? std::string(" (") + err->message + ")" : std::string()));
        if (err) g_error_free(err);
        // Remembered so that art drawn each frame warns once and does not go back to the disk.
        s.missing.insert(path);
        return nullptr;
    }
    ParsedSvg svg;
    svg.handle = h;
    gdouble w = 0, hh = 0;
    // Art without a size in pixels, such as one given in percentages, falls back to its logical
    // extents. If that fails too the size stays zero and Rasterise refuses it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh)) {
        RsvgRectangle ink{}, logical{};
        if (rsvg_handle_get_geometry_for_element(h, nullptr, &ink, &logical, nullptr)) {
            w = logical.width;
            hh = logical.height;
        }
    }
    svg.size = {float(w), float(hh)};
    return &s.svgs.emplace(path, svg).first->second;
}

// Opaque ARGB pixels are already the screen's XRGB ones when a software renderer draws into a
// window surface of that format.
SDL_Texture* MakeScreenFormatCopy(SDL_Renderer* r, const uint32_t* data, int stride, int w, int h) {
    SDL_Window* win = Display::window();
    // SDL's RGB888 is 32 bits a pixel with the top byte unused, so the ARGB data can be uploaded
    // as it is.
    if (!win || !render_util::IsSoftware(r) ||
        SDL_GetWindowPixelFormat(win) != SDL_PIXELFORMAT_RGB888)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, data, stride * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* Rasterise(const ParsedSvg& svg, int w, int h) {
    SDL_Renderer* r = Display::renderer();
    if (!r || svg.size.x <= 0 || svg.size.y <= 0) return nullptr;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surf);
    // Stretch to the size asked for, whatever the art's own aspect.
    cairo_scale(cr, double(w) / svg.size.x, double(h) / svg.size.y);
    // The viewport is the art's own size because the scale above does the stretching: 50 x 20 art
    // asked for at 100 x 60 is scaled by 2 and 3.
    RsvgRectangle vp{0, 0, svg.size.x, svg.size.y};
    GError* err = nullptr;
    rsvg_handle_render_document(svg.handle, cr, &vp, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    // Cairo must finish its pending drawing before the pixels are touched directly.
    cairo_surface_flush(surf);
    // Cairo keeps premultiplied alpha; SDL blends straight alpha.
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surf));
    // Row length in pixels rather than bytes; it can be more than w, so rows are stepped by it.
    int stride = cairo_image_surface_get_stride(surf) / 4;
    bool opaque = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = data[size_t(y) * stride + x];
            uint32_t a = p >> 24;
            if (a == 255) continue;
            opaque = false;
            // Nothing to recover from a clear pixel, and the division below would be by zero.
            if (a == 0) continue;
            // Undoes the premultiplying: red stored as 64 at alpha 128 becomes 64 * 255 / 128 =
            // 127. The cap at 255 keeps a channel from spilling into its neighbour.
            uint32_t rr = ((p >> 16) & 255) * 255 / a, gg = ((p >> 8) & 255) * 255 / a,
                     bb = (p & 255) * 255 / a;
            p = (a << 24) | (std::min(rr, 255u) << 16) | (std::min(gg, 255u) << 8) |
                std::min(bb, 255u);
        }
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
        SDL_UpdateTexture(t, nullptr, data, stride * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        if (opaque) {
            // The one place art is marked opaque, so textures from Image never are.
            S().opaque.insert(t);
            if (SDL_Texture* c = MakeScreenFormatCopy(r, data, stride, w, h))
                S().screenCopies.emplace(t, c);
        }
    }
    // SDL has its own copy of the pixels by now.
    cairo_surface_destroy(surf);
    return t;
}

}  // namespace

Vec2 SvgSize(const std::string& assetPath) {
    const ParsedSvg* s = LoadSvg(assetPath);
    return s ? s->size : Vec2{};
}

SDL_Texture* Svg(const std::string& assetPath, int w, int h) {
    if (w <= 0 || h <= 0 || !Display::renderer()) return nullptr;
    // Limited before the key is built, so widths of 5000 and 4096 share one entry.
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    CheckGeneration();
    State& s = S();
    auto key = std::make_tuple(assetPath, w, h);
    if (auto it = s.textures.find(key); it != s.textures.end()) return it->second;
    const auto* svg = LoadSvg(assetPath);
    if (!svg) return nullptr;
    // Checked after LoadSvg, so an unreadable path cannot empty the cache. Textures handed out by
    // earlier Svg calls end here, which callers learn from version.
    if (s.textures.size() >= kMaxTextures) {
        // Sizes come from a ladder, so this only fills up when art is drawn at very many
        // sizes; starting over is simpler than tracking use.
        for (auto& [k, t] : s.textures) SDL_DestroyTexture(t);
        for (auto& [k, t] : s.screenCopies) SDL_DestroyTexture(t);
        s.textures.clear();
        Forget(s);
        for (auto& [k, t] : s.images) s.held.insert(t);  // pictures stay
    }
    SDL_Texture* t = Rasterise(*svg, w, h);
    // A failed rasterising is not remembered, so the next call tries again.
    if (t) {
        s.textures.emplace(std::move(key), t);
        s.held.insert(t);
    }
    return t;
}

SDL_Texture* Image(const std::string& assetPath) {
    SDL_Renderer* r = Display::renderer();
    if (!r) return nullptr;
    CheckGeneration();
    State& s = S();
    if (auto it = s.images.find(assetPath); it != s.images.end()) return it->second;
    // Checked after the cache, so a picture already loaded is still returned.
    if (s.missing.count(assetPath)) return nullptr;
    SDL_Texture* t = IMG_LoadTexture(r, Resources::FullPath(assetPath).c_str());
    if (!t) {
        Log::Warning("Missing or unreadable picture: " + assetPath);
        s.missing.insert(assetPath);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    s.images.emplace(assetPath, t);
    s.held.insert(t);
    return t;
}

bool IsOpaque(SDL_Texture* texture) { return texture && S().opaque.count(texture) > 0; }
SDL_Texture* ScreenFormatCopy(SDL_Texture* texture) {
    auto it = S().screenCopies.find(texture);
    return it == S().screenCopies.end() ? nullptr : it->second;
}
bool Holds(SDL_Texture* texture) {
    // Without this a pointer from a closed display would still count as held.
    CheckGeneration();
    return texture && S().held.count(texture) > 0;
}
uint32_t version() { return S().version; }

void Clear() {
    State& s = S();
    // After a change of display the textures went with their renderer, and destroying them again
    // would touch freed memory; then only the records are dropped.
    if (s.generation == render_util::DisplayGeneration()) {
        for (auto& [k, t] : s.textures) SDL_DestroyTexture(t);
        for (auto& [k, t] : s.screenCopies) SDL_DestroyTexture(t);
        for (auto& [k, t] : s.images) SDL_DestroyTexture(t);
    }
    Forget(s);
    s.textures.clear();
    s.images.clear();
    // Parsed art belongs to no display, so it is released in either case; the next use reads the
    // file again.
    for (auto& [k, svg] : s.svgs) g_object_unref(svg.handle);
    s.svgs.clear();
    s.missing.clear();
}

}  // namespace TextureCache

}  // namespace engine
