#pragma once
// A picture in memory: RGBA8 pixels, rows from the top. Read back from a render target or the
// screen, written to and read from PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    // x from the left, y from the top.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    bool operator==(const Picture&) const = default;

    // A w x h piece from (x, y); the part outside the picture stays transparent.
    Picture Crop(int x, int y, int w, int h) const;

    std::vector<uint8_t> EncodePng() const;
    static std::optional<Picture> DecodePng(const std::vector<uint8_t>& bytes);
    bool SavePng(const std::string& path) const;
    static std::optional<Picture> LoadPng(const std::string& path);

    // A static texture of the picture for renderer; the caller destroys it.
    SDL_Texture* CreateTexture(SDL_Renderer* renderer) const;

    // Reads the renderer's current target (the screen or a target texture); empty on failure.
    static Picture ReadFrom(SDL_Renderer* renderer, int width, int height);

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
