#pragma once
// The names under which screens hand each other values when they open.
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle::TransferKeys {

inline constexpr std::string_view DataPuzzle = "datapuzzle";  // PuzzleData
inline constexpr std::string_view Texture = "texture";        // the puzzle's picture
inline constexpr std::string_view Progress = "progress";      // ProgressSaveData
inline constexpr std::string_view Coin = "coin";              // 32-bit integer
inline constexpr std::string_view Star = "star";              // 32-bit integer
inline constexpr std::string_view SaveData = "savedata";      // GameplaySaveData
inline constexpr std::string_view PuzzleId = "puzzleid";      // string
inline constexpr std::string_view Category = "category";      // CategoryData

}  // namespace QuirraStudios::QuirraJigsawPuzzle::TransferKeys
