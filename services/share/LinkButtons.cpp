/*
 * Turns presses on small buttons into calls to the device's services. The base class hooks the
 * click to the virtual OnClick, and the subclasses supply the action. Sharing is the one action
 * here that waits for an answer, so it alone raises the loading overlay and has to take it down
 * again.
 */
#include "services/share/LinkButtons.h"

#include "content/config/ConfigManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "platform/share/ShareSheet.h"
#include "platform/widgets/Button.h"
#include "services/share/MailLink.h"
#include "services/share/ShareManager.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/TryCatch.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Platform::Services;

void LinkButtonBase::Start() {
  if (button) m_listener = button->onClick.AddListener([this] { OnClick(); });
}

void LinkButtonBase::OnDestroy() {
  if (button && m_listener) button->onClick.RemoveListener(m_listener);
}

void ShareThisAppButton::OnClick() {
  LoadingPopup* overlay = LoadingPopup::Instance();
  auto close = [] {
    // Looked up afresh, since the answer may come after the overlay or this button is gone;
    // nothing of the button is captured.
    if (LoadingPopup* o = LoadingPopup::Instance()) o->Close();
  };
  const bool opened = Tovrin::Utils::TryCatch::TryCatch::Run(
      [&] {
        std::string text = ShareManager::ShareText();
        if (overlay) overlay->Open();
        Tovrin::Platform::ShareSheet::Instance().Share(std::move(text), {}, [close](Tovrin::Platform::ShareResult result) {
          Tovrin::Log::Info("share app: {}", Tovrin::Platform::ShareResultName(result));
          close();
        });
      },
      false);
  // On a false result the overlay is closed here, without waiting for the sheet's answer.
  if (!opened) close();
}

void RateThisAppButton::OnClick() { Services::Device().OpenUrl(ConfigManager::GooglePlayStoreURL().value_or("")); }

std::string ContactUsButton::SupportMailLink() {
  Tovrin::Platform::DeviceInfo& device = Services::Device();
  // MailLinkInfo holds views, so this string stays in a local until Build has used it.
  const std::string os = device.OperatingSystem();
  MailLinkInfo info{device.AppName(), device.AppVersion(), device.PlatformName(), os};
  return MailLink::Build(ConfigManager::SupportEmail().value_or(""), info);
}

void ContactUsButton::OnClick() { Services::Device().OpenUrl(SupportMailLink()); }

void OpenURLButton::Awake() {
  // The base's Start hooks only a button that is already set.
  if (!button) button = node().GetComponent<Button>();
}

void OpenURLButton::OnClick() { Services::Device().OpenUrl(urlAndroid); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
