#pragma once
// A sound under assets/Sounds, by name. The samples are decoded the first time audio is open and
// a source asks for them; with audio off a clip is only its name.
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::string path)
        : name_(std::move(name)), path_(std::move(path)) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // Decoded samples in the device's format; none while audio is closed or when the file does
    // not decode. pitch != 1 gives a resampled copy (cached, pitch rounded to 0.01).
    Mix_Chunk* Chunk(float pitch = 1.0f);
    // Drops every decoded buffer (audio is closing).
    void Unload();

private:
    std::string name_;
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    bool failed_ = false;
    std::map<int, Mix_Chunk*> pitched_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
