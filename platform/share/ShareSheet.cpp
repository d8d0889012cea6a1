/*
 * Keeps one process-wide share binding, built as the inert one on first use unless another was
 * installed, and queues the inert binding's answers until its next step.
 */
#include "platform/share/ShareSheet.h"

#include <vector>

namespace Tovrin::Platform {
namespace {

// Where no sheet exists: nothing is ever shared.
class InertShareSheet final : public ShareSheet {
 public:
  void Share(std::string, std::filesystem::path, Done done) override { pending_.push_back(std::move(done)); }
  void Step() override {
    // The queue is emptied before any callback runs, so a callback that shares again is queued for
    // the next Step() instead of growing this loop.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& done : due)
      if (done) done(ShareResult::NotShared);
  }
  size_t PendingCount() const override { return pending_.size(); }

 private:
  std::vector<Done> pending_;
};

std::unique_ptr<ShareSheet> g_sheet;  // the process-wide binding

}  // namespace

std::string_view ShareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::Shared: return "shared";
    case ShareResult::NotShared: return "not shared";
    case ShareResult::Unknown: return "unknown";
  }
  return "unknown";
}

std::unique_ptr<ShareSheet> ShareSheet::CreateInert() { return std::make_unique<InertShareSheet>(); }

ShareSheet& ShareSheet::Instance() {
  if (!g_sheet) g_sheet = CreateInert();
  return *g_sheet;
}

void ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) { g_sheet = std::move(sheet); }

// References taken from Instance() end here; the next Instance() call builds a fresh inert
// binding.
void ShareSheet::Reset() { g_sheet.reset(); }

}  // namespace Tovrin::Platform
