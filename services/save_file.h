#pragma once
// The save file on disk. A write never leaves a torn or missing file behind, whenever the
// process dies: the bytes go to a temporary file in the same folder, which is flushed to the
// disk and renamed over the old file, and then the folder itself is flushed so the rename
// lasts. A file that could not be read is kept aside under a name of its own before the next
// write replaces it, so a player's broken save is never lost.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moxo::SaveFile {

// Writes bytes over path as above; the reason (a sentence without the bytes) when it failed.
std::optional<std::string> Write(const std::string& path, const std::vector<uint8_t>& bytes);

struct ReadResult {
    bool exists = false;
    std::vector<uint8_t> bytes;
    std::string error;  // set when the file exists and could not be read whole
};
ReadResult Read(const std::string& path);

// The first of path + ".bad", ".bad.1", ".bad.2", ... that does not exist yet.
std::string AsideName(const std::string& path);
// Renames path to its aside name, never over an earlier one; the new name, or the reason
// in *error. Nothing to do (and the empty name) when path is gone already.
std::optional<std::string> MoveAside(const std::string& path, std::string* error);

}  // namespace moxo::SaveFile
