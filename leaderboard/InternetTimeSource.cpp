/*
 * Holds one date-time shared by the whole program: Result gives the minimum date-time until Set
 * replaces it.
 */
#include "leaderboard/InternetTimeSource.h"

namespace QuirraStudios::QuirraJigsawPuzzle::InternetTimeSource {
namespace {
LocalDateTime g_result = DateTimeByString::MinValue();
}

LocalDateTime Result() { return g_result; }
void Set(LocalDateTime value) { g_result = value; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle::InternetTimeSource
