#pragma once
// Whole-file storage in the persistent data folder: $XDG_DATA_HOME/veved when XDG_DATA_HOME is
// an absolute path, else $HOME/.local/share/veved, unless the --data-dir flag chose another.
#include <optional>
#include <string>
#include <vector>

namespace platform::Files {

// The data folder by the rules above; empty when there is none (no absolute XDG_DATA_HOME and
// no HOME that is an existing absolute folder). A relative XDG_DATA_HOME is ignored.
std::string DefaultDataFolder(const char* xdgDataHome, const char* home);
// The folder in use; empty when none could be chosen.
const std::string& PersistentDataPath();
void SetPersistentDataPath(const std::string& dir);
// Makes the data folder (0700, with its parents) and proves a file can be written in it. None
// when it is usable, else the problem as one sentence naming the folder.
std::optional<std::string> PrepareDataFolder();
// Joins a file name onto the data folder; empty when there is no data folder.
std::string InDataFolder(const std::string& fileName);
std::optional<std::vector<unsigned char>> ReadAll(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
// Writes through a temporary file in the same folder, flushed and renamed over the old file,
// so a crash mid-write never leaves a broken file behind.
bool WriteAtomic(const std::string& path, const std::vector<unsigned char>& bytes);
bool WriteAtomic(const std::string& path, const std::string& text);
bool Exists(const std::string& path);

}  // namespace platform::Files
