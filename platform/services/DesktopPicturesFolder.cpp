// The desktop's pictures folder: the XDG pictures folder (or --data-dir's), the game's album in it.
#include "platform/engine/Log.h"
#include "platform/services/FinishedJobs.h"
#include "platform/services/PicturesFolder.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <system_error>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

bool IsJpeg(const std::vector<uint8_t>& bytes) {
  return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Refusals by the system (permissions, a read-only medium) read as denied; the rest as failed.
PictureSaveResult FromError(int error) {
  return error == EACCES || error == EPERM || error == EROFS ? PictureSaveResult::Denied : PictureSaveResult::Failed;
}

// Puts the finished partial file in place only where no file of that name exists, so no saved
// picture is ever replaced (two saves may ask for the same name within one second).
int PlaceWithoutReplacing(const fs::path& partial, const fs::path& file) {
  if (::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // File systems without the no-replace rename: a hard link fails the same way on a taken name.
  if (::link(partial.c_str(), file.c_str()) != 0) return errno;
  ::unlink(partial.c_str());
  return 0;
}

// Each write has its own partial file, so saves in flight together never share one.
fs::path PartialPath(const fs::path& album, const std::string& fileName) {
  static std::atomic<uint64_t> counter{0};
  return album / fmt::format(".{}.{}.{}.partial", fileName.substr(0, 200), ::getpid(), counter.fetch_add(1));
}

PictureSaveResult Write(const fs::path& album, const std::string& fileName, const std::vector<uint8_t>& jpeg) {
  std::error_code ec;
  fs::create_directories(album, ec);
  if (ec) {
    Log::Error("pictures folder: cannot make '{}': {}", album.string(), ec.message());
    return FromError(ec.value());
  }
  const fs::path file = album / fileName;
  if (fs::exists(fs::symlink_status(file, ec))) {
    Log::Warning("pictures folder: '{}' exists already; not replaced", file.string());
    return PictureSaveResult::Taken;
  }
  const fs::path partial = PartialPath(album, fileName);
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    Log::Error("pictures folder: cannot write '{}': {}", file.string(), std::generic_category().message(error));
    return FromError(error);
  }
  size_t done = 0;
  int error = 0;
  while (done < jpeg.size()) {
    const ssize_t wrote = ::write(fd, jpeg.data() + done, jpeg.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = errno ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(wrote);
  }
  if (!error && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error) error = PlaceWithoutReplacing(partial, file);
  if (error) {
    ::unlink(partial.c_str());
    if (error == EEXIST) {
      Log::Warning("pictures folder: '{}' exists already; not replaced", file.string());
      return PictureSaveResult::Taken;
    }
    Log::Error("pictures folder: cannot write '{}': {}", file.string(), std::generic_category().message(error));
    return FromError(error);
  }
  Log::Info("pictures folder: saved '{}'", file.string());
  return PictureSaveResult::Saved;
}

class DesktopPicturesFolder final : public PicturesFolder {
 public:
  explicit DesktopPicturesFolder(std::function<fs::path()> album) : album_(std::move(album)) {}
  ~DesktopPicturesFolder() override = default;  // the futures wait for their writes

  void Save(std::vector<uint8_t> jpeg, std::string fileName, Done done) override {
    Pending pending{std::move(done), {}};
    if (!IsPlainFileName(fileName)) {
      Log::Error("pictures folder: '{}' is not a file name", fileName);
      pending.work = Ready(PictureSaveResult::Failed);
    } else if (!IsJpeg(jpeg)) {
      Log::Error("pictures folder: '{}' is not a JPEG picture", fileName);
      pending.work = Ready(PictureSaveResult::Failed);
    } else if (!AccessGranted()) {
      Log::Warning("pictures folder: access denied; '{}' not saved", fileName);
      pending.work = Ready(PictureSaveResult::Denied);
    } else {
      pending.work = std::async(std::launch::async, [album = album_(), fileName = std::move(fileName),
                                                      jpeg = std::move(jpeg)] { return Write(album, fileName, jpeg); });
    }
    pending_.Add(std::move(pending));
  }

  void Step() override {
    pending_.Step([](Pending& f) {  // callbacks may save again: they are out of the list already
      if (f.done) f.done(f.work.get());
    });
  }

  size_t PendingCount() const override { return pending_.Count(); }

 private:
  struct Pending {
    Done done;
    std::future<PictureSaveResult> work;
  };
  static std::future<PictureSaveResult> Ready(PictureSaveResult result) {
    std::promise<PictureSaveResult> promise;
    promise.set_value(result);
    return promise.get_future();
  }

  std::function<fs::path()> album_;
  FinishedJobs<Pending> pending_;
};

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::unique_ptr<PicturesFolder> PicturesFolder::CreateDesktop(std::function<fs::path()> album) {
  return std::make_unique<DesktopPicturesFolder>(std::move(album));
}

}  // namespace Tovrin::Platform
