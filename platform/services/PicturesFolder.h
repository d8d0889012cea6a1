#pragma once
// The device's pictures folder, where a finished puzzle's picture is saved for the player.
// A phone gives no writable path for it (the media store, or a permission asked at run time):
// saving is a request that takes the JPEG bytes and a file name and reports later, from
// Step() on the main thread, whether the picture was saved, the player denied access, or it
// failed. Pictures go into the game's own album ("Pictures/Quirra Jigsaw"). A saved picture is
// never replaced: a name already in the album is answered Taken and nothing is written, so the
// caller picks another name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Platform {

enum class PictureSaveResult { Saved, Denied, Failed, Taken };

// The album's folder on the phone's primary storage, where the phone binding writes on systems
// without a media store (Android 9 and older); newer ones take the album as a relative path.
inline constexpr std::string_view kAndroidPicturesAlbum = "/storage/emulated/0/Pictures/Quirra Jigsaw";

class PicturesFolder {
 public:
  using Done = std::function<void(PictureSaveResult)>;

  // The desktop binding: files in the album folder (asked for at the first save, so a run that
  // saves nothing makes no folder), written on a worker; a file of the same name is kept.
  static std::unique_ptr<PicturesFolder> CreateDesktop(std::function<std::filesystem::path()> album);
  virtual ~PicturesFolder() = default;

  // fileName is a plain name ("Quirra Jigsaw 1.jpg"): no folders. `done` is called exactly
  // once, from a later Step().
  virtual void Save(std::vector<uint8_t> jpeg, std::string fileName, Done done) = 0;
  virtual void Step() = 0;
  virtual size_t PendingCount() const = 0;

  // The player's answer to the access question, where the system asks one. The desktop asks
  // none; tests turn it off to stand in for a refusal.
  void SetAccessGranted(bool granted) { accessGranted_ = granted; }
  bool AccessGranted() const { return accessGranted_; }

 private:
  bool accessGranted_ = true;
};

// A name the pictures folder accepts as it stands.
bool IsPlainFileName(std::string_view name);

}  // namespace Tovrin::Platform
