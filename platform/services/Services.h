#pragma once
// The process-wide platform services, installed once at start-up (or by a test) and
// reached from the game's static services. Install replaces; Reset drops them all.
#include <memory>

namespace Tovrin::Platform {

class KeyValueStore;

class Services {
 public:
  static KeyValueStore& KeyValue();  // aborts with a log line if none is installed
  static void InstallKeyValue(std::unique_ptr<KeyValueStore> store);
  static void Reset();
};

}  // namespace Tovrin::Platform
