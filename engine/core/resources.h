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
bool Exists(const std::string& assetPath);
// The text of the asset: the path as given, else with ".txt", else ".json" appended.
std::optional<std::string> ReadText(const std::string& assetPath);

}  // namespace engine::Resources
