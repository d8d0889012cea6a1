/*
 * Turns a piece group into a JSON object and back, one member at a time, through the codecs of the
 * member types. The names must match on both sides: a member that is not found is skipped without
 * an error.
 */
#include "save/PieceGroupSaveData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

SaveJson JsonCodec<PieceGroupSaveData>::Write(const PieceGroupSaveData& record) {
  SaveJson json = SaveJson::object();
  WriteMember(json, "MasterPieceIndex", record.MasterPieceIndex);
  WriteMember(json, "NeighborIndexes", record.NeighborIndexes);
  WriteMember(json, "RatioPosition", record.RatioPosition);
  return json;
}

void JsonCodec<PieceGroupSaveData>::Read(const SaveJson& json, PieceGroupSaveData& into) {
  RequireObject(json);
  ReadMember(json, "MasterPieceIndex", into.MasterPieceIndex);
  ReadMember(json, "NeighborIndexes", into.NeighborIndexes);
  ReadMember(json, "RatioPosition", into.RatioPosition);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
