/*
 * Changes the coin and hint totals in the app record and announces the results. Grants, purchases
 * and spending share one path: reject unusable amounts, change the record in memory, save it, then
 * post the new total to listeners. Toasts, sounds and log lines follow the events, so they
 * describe a change already made.
 */
#include "economy/Wallet.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"
#include "shell/audio/AudioManager.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

// The message is chosen by pointer to member, so one helper serves both hints and coins; the
// amount is passed in as the text's argument. Without a LocalizedManager there is no toast, but
// the wallet change stands.
void ToastNow(const Tovrin::Platform::LocalizedString& (LocalizedManager::*message)() const, int32_t amount) {
  LocalizedManager* texts = LocalizedManager::Instance();
  if (!texts) return;
  Toast::Show((texts->*message)().GetLocalizedString(amount), Wallet::kToastSeconds, true);
}

void Ding() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Ding);
}

// A failed save is only logged: the new total stays in memory and the caller goes on to post it.
void Save() {
  if (!SaveSystem::SaveApp()) Tovrin::Log::Error("wallet: the app record could not be saved");
}

}  // namespace

int32_t Wallet::Add(int32_t total, int32_t amount) {
  // Summed in 64 bits, where two 32-bit values cannot overflow, and then clamped: 2147483600 + 100
  // gives 2147483700, which is held at 2147483647.
  const int64_t sum = static_cast<int64_t>(total) + amount;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Wallet::GrantHints(int32_t hints, const std::function<void()>& logEvent) {
  if (hints <= 0) return;
  // A reference, so the assignment below changes the app record that Save writes.
  AppSaveData& app = SaveSystem::App();
  app.Hint = Add(app.Hint, hints);
  Save();
  EventDispatcher::PostEvent(EventID::OnHintUpdated, app.Hint);
  ToastNow(&LocalizedManager::ReceiveHintSuccess, hints);
  Ding();
  if (logEvent) logEvent();
  Tovrin::Log::Info("wallet: +{} hints ({} now)", hints, SaveSystem::App().Hint);
}

void Wallet::GrantCoins(int32_t coins, const std::function<void()>& logEvent) {
  if (coins <= 0) return;
  AppSaveData& app = SaveSystem::App();
  app.Coin = Add(app.Coin, coins);
  Save();
  EventDispatcher::PostEvent(EventID::OnCoinUpdated, app.Coin);
  ToastNow(&LocalizedManager::ReceiveCoinSuccess, coins);
  Ding();
  if (logEvent) logEvent();
  Tovrin::Log::Info("wallet: +{} coins ({} now)", coins, SaveSystem::App().Coin);
}

bool Wallet::BuyHints(int32_t hints, int32_t price) {
  AppSaveData& app = SaveSystem::App();
  // A price equal to the balance is accepted: 45 coins at a price of 45 leave 0, while 44 coins
  // are refused.
  if (price < 0 || hints <= 0 || app.Coin < price) {
    if (LocalizedManager* texts = LocalizedManager::Instance())
      Toast::Show(texts->NotEnoughCoins().GetLocalizedString(), kToastSeconds, true);
    return false;
  }
  app.Coin -= price;
  app.Hint = Add(app.Hint, hints);
  // One save after both changes, so no save made here records the coins as taken without the hints
  // added.
  Save();
  EventDispatcher::PostEvent(EventID::OnCoinUpdated, app.Coin);
  EventDispatcher::PostEvent(EventID::OnHintUpdated, app.Hint);
  ToastNow(&LocalizedManager::ReceiveHintSuccess, hints);
  Tovrin::Log::Info("wallet: bought {} hints for {} coins ({} coins, {} hints now)", hints, price, app.Coin, app.Hint);
  return true;
}

bool Wallet::SpendCoins(int32_t price) {
  AppSaveData& app = SaveSystem::App();
  // A negative price is refused because subtracting it would add coins; a price of 0 passes, and
  // still saves and posts.
  if (price < 0 || app.Coin < price) return false;
  app.Coin -= price;
  Save();
  EventDispatcher::PostEvent(EventID::OnCoinUpdated, app.Coin);
  Tovrin::Log::Info("wallet: spent {} coins ({} now)", price, app.Coin);
  return true;
}

void Wallet::PostCoins() { EventDispatcher::PostEvent(EventID::OnCoinUpdated, SaveSystem::App().Coin); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
