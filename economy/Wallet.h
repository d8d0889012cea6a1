#pragma once
// The one way the wallet changes. A grant runs in a fixed order so that a kill at any point
// loses nothing already announced: change the record, save it at once, post the event with
// the new total, then tell the player (a 2.5 s toast, the Ding where asked) and log.
#include <cstdint>
#include <functional>

namespace QuirraStudios::QuirraJigsawPuzzle {

class Wallet {
 public:
  static constexpr float kToastSeconds = 2.5f;

  // total + amount, held at the 32-bit bounds instead of wrapping round.
  static int32_t Add(int32_t total, int32_t amount);

  // Adds `hints` (> 0), saves, posts OnHintUpdated, toasts "hints received", plays Ding, then
  // runs `logEvent` when given. Amounts of 0 or less change nothing.
  static void GrantHints(int32_t hints, const std::function<void()>& logEvent);
  // The same for coins, with OnCoinUpdated and "coins received".
  static void GrantCoins(int32_t coins, const std::function<void()>& logEvent);
  // Buys `hints` for `price` coins: with too few coins, the not-enough-coins toast and no change
  // (false). Otherwise both change and are saved together, then OnCoinUpdated and OnHintUpdated
  // are posted and "hints received" is toasted, without a sound.
  static bool BuyHints(int32_t hints, int32_t price);
  // Takes `price` coins (>= 0) for something already delivered: saved, then OnCoinUpdated is
  // posted; no toast or sound. False, and no change, when the wallet holds fewer.
  static bool SpendCoins(int32_t price);
  // Only posts the current coin total (the victory popup saves its bonus itself first).
  static void PostCoins();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
