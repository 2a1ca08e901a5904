#pragma once
// Shipped data under assets/, read by path ("Levels/main/count", "Localization/table").
// The folder is $VEVED_ASSETS when set, else the source tree's assets/ the build points at,
// else assets/ beside the program.
#include <optional>
#include <string>

namespace engine::Resources {

const std::string& AssetsRoot();
void SetAssetsRoot(const std::string& root);
// The full file path of an asset path (no check that it exists).
std::string FullPath(const std::string& assetPath);
// True for a path that cannot leave the assets folder: relative, of plain names joined by "/"
// (no empty, "." or ".." part), with no "\" and no control byte.
bool IsConfined(const std::string& assetPath);
// The path as a log line may show it: bytes outside printable ASCII as \xNN, cut when long.
std::string Printable(const std::string& assetPath);
// A confined path naming a file.
bool Exists(const std::string& assetPath);
// The text of the asset: the path as given, else with ".txt", else ".json" appended. None when
// there is no such file; a path that is not confined, a folder or a file that cannot be read
// gives none with an error line.
std::optional<std::string> ReadText(const std::string& assetPath);

}  // namespace engine::Resources
