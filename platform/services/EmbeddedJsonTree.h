#pragma once
// The embedded database's tree in one SQLite file, worked synchronously (the embedded binding
// calls it from its own thread). Every object and every leaf of the tree is a row under its
// full path; a leaf keeps its JSON text and its sort keys, and an index on (grandparent,
// key, sort keys) lets "children of P ordered by child X, last N" read N index entries
// instead of the whole board.
#include "platform/services/RealtimeDatabase.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

class EmbeddedJsonTree {
 public:
  // Null, with the reason in `error`, when the file cannot be opened as this tree. The file
  // is then left untouched.
  static std::unique_ptr<EmbeddedJsonTree> Open(const std::filesystem::path& file, std::string& error);
  ~EmbeddedJsonTree();
  EmbeddedJsonTree(const EmbeddedJsonTree&) = delete;
  EmbeddedJsonTree& operator=(const EmbeddedJsonTree&) = delete;

  DatabaseAnswer Read(const DatabaseRead& read);
  // Replaces the node at `path` by the JSON value (null, {} and [] delete it; arrays are
  // kept as objects keyed "0", "1", ...). Nothing changes when the text or a key is invalid.
  DatabaseAnswer Write(std::string_view path, std::string_view json);

  struct Impl;

 private:
  explicit EmbeddedJsonTree(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace Tovrin::Platform
