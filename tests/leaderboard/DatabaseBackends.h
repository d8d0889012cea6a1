#pragma once
// The two database bindings behind one test face: each makes its database, seeds raw JSON
// into it past any access rules, and reads back what the game wrote.
#include <memory>
#include <string>

#include "platform/services/RealtimeDatabase.h"
#include "tests/support/TempFolder.h"

namespace Tovrin::Testing {

class DatabaseBackend {
 public:
  virtual ~DatabaseBackend() = default;
  virtual std::shared_ptr<Platform::RealtimeDatabase> Database() = 0;
  // Puts the JSON at the path directly (the way another installation would have).
  virtual void Seed(const std::string& path, const std::string& json) = 0;
  // The JSON now stored at the path ("null" when nothing).
  virtual std::string Stored(const std::string& path) = 0;
  virtual std::string Name() const = 0;
};

// "Embedded" or "Networked".
std::unique_ptr<DatabaseBackend> MakeBackend(const std::string& binding);

// Steps the database (and the HTTP client) as the frame loop would, with real pauses, until
// nothing is pending or 5 s have passed.
void DrainDatabase(Platform::RealtimeDatabase& database);

}  // namespace Tovrin::Testing
