/*
 * Carries one board snapshot to and from a JSON object, using the same member names in both
 * directions, so a name changed in only one of them would lose that part of the board between
 * saving and loading.
 */
#include "save/GameplaySaveData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

SaveJson JsonCodec<GameplaySaveData>::Write(const GameplaySaveData& record) {
  SaveJson json = SaveJson::object();
  WriteMember(json, "PuzzleId", record.PuzzleId);
  WriteMember(json, "Difficulty", record.Difficulty);
  WriteMember(json, "OnBoardPieces", record.OnBoardPieces);
  WriteMember(json, "SolvedIndexes", record.SolvedIndexes);
  return json;
}

void JsonCodec<GameplaySaveData>::Read(const SaveJson& json, GameplaySaveData& into) {
  RequireObject(json);
  ReadMember(json, "PuzzleId", into.PuzzleId);
  ReadMember(json, "Difficulty", into.Difficulty);
  ReadMember(json, "OnBoardPieces", into.OnBoardPieces);
  ReadMember(json, "SolvedIndexes", into.SolvedIndexes);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
