#pragma once
// What the board asks of the ads owner. The board holds it as a plain reference set with the
// scene; with none set, no ad can be shown.
namespace QuirraStudios::QuirraJigsawPuzzle {

class IAdsOwner {
 public:
  virtual ~IAdsOwner() = default;
  // Whether a rewarded-interstitial ad is loaded and can be shown now (the mid-game hint offer).
  virtual bool IsRewardedInterstitialAvailable() = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
