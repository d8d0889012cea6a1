/*
 * Opening and closing share one tween handle: each call passes the previous tween to SlidingSheet
 * and keeps the one it returns.
 */
#include "shell/language/LanguageOptionPopup.h"

#include "shell/popups/SlidingSheet.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void LanguageOptionPopup::Open() { currentTween = SlidingSheet::Open(*this, popup, background, currentTween); }

void LanguageOptionPopup::Close() { currentTween = SlidingSheet::Close(*this, popup, background, currentTween); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
