// The desktop's share sheet: the shared file is copied, and the text written, into the
// "Shared" folder under names that start with the local date and time, so shares never
// overwrite each other; with a window, the folder is then shown with the system's opener.
#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/FinishedJobs.h"
#include "platform/share/ShareSheet.h"
#include "platform/share/SystemOpener.h"

#include <ctime>
#include <future>
#include <system_error>
#include <vector>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &local);
  return text;
}

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

ShareResult Copy(const fs::path& folder, const std::string& text, const fs::path& file) {
  if (text.empty() && file.empty()) {
    Log::Error("share: nothing to share");
    return ShareResult::NotShared;
  }
  std::optional<std::vector<uint8_t>> bytes;
  if (!file.empty() && !(bytes = Files::ReadBytes(file))) {
    Log::Error("share: cannot read '{}'; nothing shared", file.string());
    return ShareResult::NotShared;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("share: cannot make '{}': {}", folder.string(), ec.message());
    return ShareResult::NotShared;
  }
  // One stamp for the picture and its text; a second share within the same second gets " (2)" ...
  const std::string stamp = LocalStamp();
  const std::string fileName = file.empty() ? std::string() : file.filename().string();
  fs::path copy, message;
  for (int n = 1; n < 1000; ++n) {
    const std::string stem = n == 1 ? stamp : stamp + " (" + std::to_string(n) + ")";
    copy = file.empty() ? fs::path() : folder / (stem + " " + fileName);
    message = text.empty() ? fs::path() : folder / (stem + " shared text.txt");
    if ((copy.empty() || !fs::exists(copy, ec)) && (message.empty() || !fs::exists(message, ec))) break;
  }
  if (bytes && !Files::WriteBytes(copy, *bytes)) {
    Log::Error("share: cannot write '{}'", copy.string());
    return ShareResult::NotShared;
  }
  if (!text.empty() && !Files::WriteBytes(message, Bytes(text))) {
    Log::Error("share: cannot write '{}'", message.string());
    if (!copy.empty()) fs::remove(copy, ec);
    return ShareResult::NotShared;
  }
  Log::Info("share: shared into '{}'", (copy.empty() ? message : copy).string());
  return ShareResult::Shared;
}

class DesktopShareSheet final : public ShareSheet {
 public:
  DesktopShareSheet(std::function<fs::path()> folder, bool reveal) : folder_(std::move(folder)), reveal_(reveal) {}
  ~DesktopShareSheet() override = default;  // the futures wait for their copies

  void Share(std::string text, fs::path file, Done done) override {
    fs::path folder = folder_();
    auto work = std::async(std::launch::async, [folder, text = std::move(text), file = std::move(file)] {
      return Copy(folder, text, file);
    });
    pending_.Add({std::move(done), std::move(work), std::move(folder)});
  }

  void Step() override {
    pending_.Step([this](Pending& f) {  // callbacks may share again: they are out of the list already
      const ShareResult result = f.work.get();
      if (result == ShareResult::Shared && reveal_) OpenWithSystemOpener(f.folder.string());
      if (f.done) f.done(result);
    });
  }

  size_t PendingCount() const override { return pending_.Count(); }

 private:
  struct Pending {
    Done done;
    std::future<ShareResult> work;
    fs::path folder;
  };

  std::function<fs::path()> folder_;
  bool reveal_;
  FinishedJobs<Pending> pending_;
};

}  // namespace

std::unique_ptr<ShareSheet> ShareSheet::CreateDesktop(std::function<fs::path()> folder, bool reveal) {
  return std::make_unique<DesktopShareSheet>(std::move(folder), reveal);
}

}  // namespace Tovrin::Platform
