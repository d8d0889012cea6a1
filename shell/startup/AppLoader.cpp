/*
 * Runs the start screen as one routine. Awake hides the texts and sets up the device; Run then
 * waits in turn for the language, for the main scene to be built and for the animation to end, and
 * only then allows activation. The language comes first because the reminders and the quotes are
 * chosen by it. With the 1 second wait and a 7.2 second animation, the start takes at least 8.2
 * seconds.
 */
#include "shell/startup/AppLoader.h"

#include <cstdlib>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/startup/SceneLoad.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

const AppLoader::QuoteLine* AppLoader::QuoteOfTheDay(const std::vector<QuoteLine>& list, int session) {
  if (list.empty()) return nullptr;
  // A damaged record could hold a negative count; it still names a quote of the list.
  const long long n = static_cast<long long>(list.size());
  // In C++ the result of % takes the sign of the dividend, hence the second step: with 7 quotes,
  // session 9 gives 2, and session -1 gives -1, then 6. The pointer leads into the list, which
  // must outlive it.
  return &list[static_cast<size_t>(((session % n) + n) % n)];
}

void AppLoader::Awake() {
  if (appnameText) appnameText->node().SetActive(false);
  if (quoteText) quoteText->SetText("");
  if (authorText) authorText->SetText("");
  if (quoteFade) quoteFade->alpha = 0;
  if (authorFade) authorFade->alpha = 0;
  Time::SetTargetFrameRate(60);
  if (auto* engine = EngineCore::CurrentOrNull()) engine->GetInput().multiTouchEnabled = false;  // one finger
  Tovrin::Platform::Services::Device().SetSleepTimeout(Tovrin::Platform::DeviceInfo::kNeverSleep);
}

void AppLoader::Start() { StartRoutine(Run()); }

Routine AppLoader::Run() {
  if (fillBar) fillBar->SetAnchorMax({0, fillBar->anchorMax().y});
  if (fillFade) fillFade->alpha = 0;
  co_await Seconds(kFirstWait);

  auto& localization = Tovrin::Platform::LocalizationSystem::Instance();
  // Shared with the callback, which could outlive this routine's own variables.
  auto language = std::make_shared<std::string>();
  auto known = std::make_shared<bool>(false);
  localization.WhenSelectedLocaleKnown([language, known](const Tovrin::Platform::Locale* locale) {
    *language = locale ? locale->code : std::string(Tovrin::Platform::LocalizationSystem::kFallbackCode);
    *known = true;
  });
  while (!*known) co_await NextFrame();

  if (scheduleReminders) scheduleReminders(*language);
  if (appnameText) {
    // Made transparent before it is switched on, so the name does not flash up ahead of its fade.
    Color c = appnameText->color;
    c.a = 0;
    appnameText->color = c;
    appnameText->node().SetActive(true);
  }
  if (appnameLocalizeEvent) appnameLocalizeEvent->RefreshString();
  const std::vector<QuoteLine> list = quotes ? quotes(*language) : std::vector<QuoteLine>{};

  // The wait below ends at kSceneReady, because a load rests at 0.9 until activation is allowed;
  // waiting for 1 would never end.
  if (loadMainScene) m_load = loadMainScene();
  if (!m_load) Tovrin::Log::Error("loader: no main scene to load");
  while (m_load && m_load->Progress() < kSceneReady) co_await NextFrame();

  if (quoteText) quoteText->SetText("");
  if (authorText) authorText->SetText("");
  if (const QuoteLine* quote = QuoteOfTheDay(list, SaveSystem::App().Session)) {
    if (quoteText) quoteText->SetText("\"" + quote->content + "\"");
    if (authorText) authorText->SetText("(" + quote->author + ")");
  }
  PlayAnimation();
  while (!m_completed) co_await NextFrame();
  if (m_load) m_load->allowSceneActivation = true;
}

// In seconds, with every part set: the name fades in from 0.3 to 0.7, the bar fills from 0.7 to
// 7.2, the quote appears from 1.2 to 1.7 and the author from 1.7 to 2.7. The joined fades must
// follow the bar's Append, as they count their delays from its start.
void AppLoader::PlayAnimation() {
  auto sequence = Tweens::MakeSequence();
  sequence->SetTarget(this)->SetLifeToken(LifeToken());
  sequence->AppendInterval(kNamePause);
  // An interval stands in for a missing name or bar, so the rest keeps its timing.
  if (appnameText) sequence->Append(Tweens::Fade(*appnameText, 1, kNameFade)->From(0.0f));
  else sequence->AppendInterval(kNameFade);
  if (fillBar)
    sequence->Append(Tweens::AnchorMax(*fillBar, {1, fillBar->anchorMax().y}, kBarFill)->SetEase(Ease::InOutCubic));
  else
    sequence->AppendInterval(kBarFill);
  if (fillFade) sequence->Join(Tweens::Fade(*fillFade, 1, kBarFade)->From(0.0f));
  if (quoteFade) sequence->Join(Tweens::Fade(*quoteFade, 1, kQuoteFade)->From(0.0f)->SetDelay(kQuoteDelay));
  if (authorFade) sequence->Join(Tweens::Fade(*authorFade, 1, kAuthorFade)->From(0.0f)->SetDelay(kAuthorDelay));
  WeakRef<AppLoader> self(this);
  sequence->AppendCallback([self] {
    if (auto* loader = self.Get()) loader->m_completed = true;
  });
  m_anim = sequence;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
