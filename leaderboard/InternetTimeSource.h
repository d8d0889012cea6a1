#pragma once
// Where the monthly board reads the internet date-time from (until the requester lands, a
// stand-in that tests and the showcase can set).
#include "save/DateTimeByString.h"

namespace QuirraStudios::QuirraJigsawPuzzle::InternetTimeSource {

LocalDateTime Result();
void Set(LocalDateTime value);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::InternetTimeSource
