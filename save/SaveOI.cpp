/*
 * Moves record text between the caller and the key-value store. Saving encrypts the JSON, encodes
 * it as Base64, checks its length, then sets and flushes it; loading undoes those steps in reverse
 * and gives up at the first that fails. Both start by hashing the logical key, and without a hash
 * the store is not touched.
 */
#include "save/SaveOI.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/services/Crypto.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/MyEncryption.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace Crypto = Tovrin::Platform::Crypto;
using Tovrin::Platform::Services;

// Without a key hash no record can be told from another: reading or writing one under an
// empty key would put every record in the same place.
std::optional<std::string> NamedStoreKey(std::string_view key, std::string_view doing) {
  auto storeKey = Crypto::KeyHash(key);
  if (!storeKey) Tovrin::Log::Error("Save: cannot {} \"{}\": the key hash (MD5) is not available", doing, key);
  return storeKey;
}

}  // namespace

// Gives the bare hash without logging a failure, unlike NamedStoreKey, which the operations below
// use.
std::optional<std::string> SaveOI::StoreKey(std::string_view key) { return Crypto::KeyHash(key); }

std::string SaveOI::Described(std::string_view key) { return fmt::format("the value of \"{}\"", key); }

void SaveOI::Remove(std::string_view key) {
  if (const auto storeKey = NamedStoreKey(key, "remove")) Services::KeyValue().Delete(*storeKey);
}

std::optional<std::string> SaveOI::LoadText(std::string_view key) {
  const auto storeKey = NamedStoreKey(key, "load");
  if (!storeKey) return std::nullopt;
  const auto stored = Services::KeyValue().Get(*storeKey);
  if (!stored) return std::nullopt;
  if (stored->size() > kMaxStoredValue) {
    Tovrin::Log::Warning("Save: the value of \"{}\" is {} bytes, far more than any record, and reads as absent", key,
                         stored->size());
    return std::nullopt;
  }
  const auto cipher = Crypto::Base64Decode(*stored);
  if (!cipher) {
    Tovrin::Log::Warning("Save: the value of \"{}\" is not Base64 and reads as absent", key);
    return std::nullopt;
  }
  // A failed decryption has already been logged under this description, so the return below adds
  // no second line.
  const auto plain = MyEncryption::DecryptBytes(*cipher, Described(key));
  if (!plain) return std::nullopt;
  return MyEncryption::BytesToString(*plain);
}

bool SaveOI::SaveText(std::string_view key, std::string_view json) {
  const auto storeKey = NamedStoreKey(key, "save");
  if (!storeKey) return false;
  const auto cipher = MyEncryption::EncryptBytes(MyEncryption::StringToBytes(json), Described(key));
  if (!cipher) return false;
  // Base64 makes 4 characters from every 3 bytes, so the limit of 4194304 characters leaves room
  // for 3145728 bytes of cipher.
  std::string value = Crypto::Base64Encode(*cipher);
  // A value that could not be read back must not replace the one stored.
  if (value.size() > kMaxStoredValue) {
    Tovrin::Log::Error("Save: \"{}\" not saved: {} bytes is more than a record may hold", key, value.size());
    return false;
  }
  auto& store = Services::KeyValue();
  store.Set(*storeKey, value);
  // The flush also carries out deletions staged earlier by Remove. A false from here comes after
  // the value was set, unlike the earlier returns, which leave the store untouched.
  return store.Flush();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
