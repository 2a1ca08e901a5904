#pragma once
// Whole-file storage in the persistent data folder: $XDG_DATA_HOME/veved, else
// ~/.local/share/veved, unless the --data-dir flag chose another.
#include <optional>
#include <string>
#include <vector>

namespace platform::Files {

const std::string& PersistentDataPath();
void SetPersistentDataPath(const std::string& dir);
// Joins a file name onto the data folder.
std::string InDataFolder(const std::string& fileName);
std::optional<std::vector<unsigned char>> ReadAll(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
// Writes through a temporary file in the same folder, flushed and renamed over the old file,
// so a crash mid-write never leaves a broken file behind.
bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes);
bool WriteAtomic(const std::string& path, const std::string& text);
bool Exists(const std::string& path);

}  // namespace platform::Files
