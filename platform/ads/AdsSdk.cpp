/*
 * Holds the one process-wide ads binding and falls back to an inert one, which ignores every
 * request and runs no callback, when nothing is installed.
 */
#include "platform/ads/AdsSdk.h"

namespace Tovrin::Platform {
namespace {

class InertAdsSdk final : public AdsSdk {
 public:
  void SetRequestConfiguration(const AdRequestConfiguration&) override {}
  void Initialize(std::function<void()>) override {}
  void Load(AdFormat, const std::string&, AdLoadCallback) override {}
  void Step() override {}
};

std::unique_ptr<AdsSdk> g_sdk;  // the process-wide SDK binding

}  // namespace

std::unique_ptr<AdsSdk> AdsSdk::CreateInert() { return std::make_unique<InertAdsSdk>(); }

AdsSdk& AdsSdk::Instance() {
  // Made on first use, so the first call after Reset brings up a new inert binding.
  if (!g_sdk) g_sdk = CreateInert();
  return *g_sdk;
}

void AdsSdk::Install(std::unique_ptr<AdsSdk> sdk) { g_sdk = std::move(sdk); }

void AdsSdk::Reset() { g_sdk.reset(); }

}  // namespace Tovrin::Platform
