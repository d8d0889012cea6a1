#pragma once
// Mending a stored board snapshot that breaks the board's invariants (written by an older
// build, or damaged in a way that still decrypts). Solved wins; an index out of range or
// already placed is dropped; a group keeps only the pieces joined to its master; a group that
// lies out of reach is pulled back onto the board. Linear in the size of the snapshot.
#include "save/GameplaySaveData.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct SnapshotRepairResult {
  int droppedSolved = 0;   // solved indexes out of range
  int droppedPieces = 0;   // group indexes out of range, solved, already placed or cut off from their master
  int droppedGroups = 0;   // groups left empty
  int movedMasters = 0;    // groups whose master was dropped and that are now placed by another piece
  int pulledBack = 0;      // groups with no piece on the board (or no position at all), moved onto its edge
  bool Changed() const { return droppedSolved + droppedPieces + droppedGroups + movedMasters + pulledBack > 0; }
};

// Repairs `data` in place for a size x size board.
SnapshotRepairResult RepairSnapshot(GameplaySaveData& data, int size);

// Whether the piece at `ratio` (board ratios, the piece's centre) lies mostly on a size x size
// board, where it is drawn and a touch finds it.
bool OnTheBoard(float x, float y, int size);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
