/*
 * Fills one row's widgets from a board element; widgets the scene left out are skipped.
 */
#include "leaderboard/UserInfo.h"

#include <cstdlib>
#include <fmt/format.h>

#include "platform/engine/Graphic.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

std::string UserInfo::RateText(std::int32_t rate) {
  // Widened before negating, as the lowest 32-bit value has no positive counterpart in 32 bits.
  if (rate < 0) return fmt::format("{:02}+", -static_cast<std::int64_t>(rate));
  return fmt::format("{:02}", rate);
}

void UserInfo::Set(const LeaderboardElement& data, Tovrin::Engine::Color backgroundColor) {
  if (rateText) rateText->SetText(RateText(data.Rate));
  if (nameText) nameText->SetText(data.Playername);
  if (pointText) pointText->SetText(Tovrin::Platform::LocalizationSystem::Instance().FormatNumber(static_cast<long long>(data.Point)));
  // A kind with no sprite leaves the avatar as it was, so the index stays inside the array.
  if (avatarImage && data.Type >= 0 && data.Type < static_cast<std::int32_t>(avatars.size()))
    avatarImage->SetSprite(avatars[static_cast<size_t>(data.Type)]);
  if (backgroundImage) backgroundImage->color = backgroundColor;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
