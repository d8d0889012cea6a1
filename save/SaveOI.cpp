#include "save/SaveOI.h"

#include "platform/engine/Log.h"
#include "platform/services/Crypto.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/MyEncryption.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace Crypto = Tovrin::Platform::Crypto;
using Tovrin::Platform::Services;

}  // namespace

std::string SaveOI::StoreKey(std::string_view key) { return Crypto::KeyHash(key); }

void SaveOI::Remove(std::string_view key) { Services::KeyValue().Delete(StoreKey(key)); }

void SaveOI::LogUnreadable(std::string_view key) {
  Tovrin::Log::Warning("Save: \"{}\" is not a readable record and reads as absent", key);
}

std::optional<std::string> SaveOI::LoadText(std::string_view key) {
  const auto stored = Services::KeyValue().Get(StoreKey(key));
  if (!stored) return std::nullopt;
  const auto cipher = Crypto::Base64Decode(*stored);
  if (!cipher) {
    Tovrin::Log::Warning("Save: the value of \"{}\" is not Base64 and reads as absent", key);
    return std::nullopt;
  }
  const auto plain = MyEncryption::DecryptBytes(*cipher);
  if (!plain) {
    Tovrin::Log::Warning("Save: the value of \"{}\" does not decrypt and reads as absent", key);
    return std::nullopt;
  }
  return MyEncryption::BytesToString(*plain);
}

bool SaveOI::SaveText(std::string_view key, std::string_view json) {
  const auto cipher = MyEncryption::EncryptBytes(MyEncryption::StringToBytes(json));
  if (!cipher) {
    Tovrin::Log::Warning("Save: \"{}\" not saved, it does not encrypt", key);
    return false;
  }
  auto& store = Services::KeyValue();
  store.Set(StoreKey(key), Crypto::Base64Encode(*cipher));
  return store.Flush();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
