/*
 * Stores a JSON tree in one SQLite table, a row for each object and each leaf, and answers reads
 * and writes on slash-separated paths. Write normalises the value, then replaces the old subtree
 * inside one transaction and keeps the ancestor rows in step. Read rebuilds JSON from a range of
 * paths, or first picks children through an index and then rebuilds each one. Open must succeed
 * first, as it prepares the statements that later calls reuse. Those statements and the last error
 * text are shared, so calls on one tree must not overlap.
 */
#include "platform/services/EmbeddedJsonTree.h"

#include "platform/engine/Log.h"
#include "platform/services/JsonNesting.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <optional>
#include <vector>

namespace Tovrin::Platform {
namespace {

using Json = nlohmann::json;  // keys in a sorted map: boards of 100,000 players are built in n log n
// Counted from the root of the tree, not of the written value: a write to "a/b" starts at depth 2
// and may go 30 levels further down.
constexpr int kMaxDepth = 32;

// Sort classes of a child value, in the order reads use (a missing child sorts first).
enum Rank : int { kFalse = 1, kTrue = 2, kNumber = 3, kString = 4, kObject = 5 };

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An empty view may carry no pointer, which SQLite would bind as NULL instead of ''.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Splits "a/b/c" into a, b and c; the empty path gives no keys. The views point into the given
// text, which must outlive them.
std::vector<std::string_view> Keys(std::string_view path) {
  std::vector<std::string_view> keys;
  size_t start = 0;
  while (!path.empty() && start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    keys.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return keys;
}

std::string Join(std::string_view parent, std::string_view key) {
  std::string path(parent);
  if (!path.empty()) path += '/';
  path += key;
  return path;
}

// "a/b/c" gives "a/b". A top-level path gives "", the name of the root, which is also where walks
// up the tree end.
std::string_view ParentOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// The value as stored: nulls and empty containers vanish (nullopt: nothing is left), arrays
// become objects keyed by index. False with `error` set for an invalid key or too deep a tree.
bool Normalise(const Json& value, int depth, std::optional<Json>& out, std::string& error) {
  out.reset();
  if (depth > kMaxDepth) {
    error = "the value is nested too deeply";
    return false;
  }
  if (value.is_null()) return true;
  if (!value.is_structured()) {
    out = value;
    return true;
  }
  Json object = Json::object();
  // The key is checked before the member is looked at, so a bad key fails the whole value even
  // when its member is null.
  auto add = [&](const std::string& key, const Json& member) {
    if (!IsValidDatabaseKey(key)) {
      error = "a key of the value is not a valid database key";
      return false;
    }
    std::optional<Json> normalised;
    if (!Normalise(member, depth + 1, normalised, error)) return false;
    if (normalised) object[key] = std::move(*normalised);
    return true;
  };
  if (value.is_array()) {
    // Nulls leave gaps and the other items keep their index: [null, 7] becomes {"1": 7}.
    for (size_t i = 0; i < value.size(); ++i)
      if (!add(std::to_string(i), value[i])) return false;
  } else {
    for (auto it = value.begin(); it != value.end(); ++it)
      if (!add(it.key(), it.value())) return false;
  }
  // Emptiness travels upwards: in {"a": {"b": null}} the inner object vanishes, which leaves the
  // outer one empty too.
  if (!object.empty()) out = std::move(object);
  return true;
}

DatabaseAnswer Failed(std::string error) { return DatabaseAnswer{false, std::move(error), ""}; }

DatabaseAnswer Succeeded(const Json& value) {
  DatabaseAnswer answer;
  answer.ok = true;
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw here.
  answer.json = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return answer;
}

}  // namespace

struct EmbeddedJsonTree::Impl {
  // Declared before the statements so that it is destroyed after them: sqlite3_close refuses a
  // connection that still has unfinalised statements.
  std::unique_ptr<sqlite3, DatabaseCloser> db;
  Statement insert, insertInner, deleteAll, deleteSubtree, deleteLeaf, prune, subtree, whole, ordered, missing, byKey;
  std::string lastError;

  Statement Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // A failure returns an empty statement and leaves its reason in lastError; Open tests them all
    // at the end.
    if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
      lastError = sqlite3_errmsg(db.get());
    return Statement(raw);
  }

  bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError = message ? message : sqlite3_errmsg(db.get());
    // SQLite allocated the message, so SQLite must free it; null is accepted.
    sqlite3_free(message);
    return false;
  }

  // Binds the texts in order and readies the statement for stepping.
  static sqlite3_stmt* Bind(const Statement& statement, std::initializer_list<std::string_view> texts) {
    sqlite3_stmt* s = statement.get();
    // SQLite refuses new bindings on a statement that has been stepped and not reset. Parameters
    // without a text stay NULL, so a limit has to be bound after this call.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    int i = 1;
    for (std::string_view text : texts) BindText(s, i++, text);
    return s;
  }

  static std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its byte count, the order SQLite asks for. Using the count keeps
    // any zero byte inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
  }

  bool Run(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    // Resetting at once ends the statement's hold on the database; the error text can still be
    // read afterwards.
    sqlite3_reset(s);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    lastError = sqlite3_errmsg(db.get());
    return false;
  }

  // One row: an object (no value) or a leaf with its JSON text and sort keys.
  bool InsertRow(const std::string& path, const Json* leaf, bool ifMissing) {
    // For "players/ann/score" the parent is "players/ann", the grandparent "players" and the key
    // "score". That lets a read of "players" ordered by "score" find this row through the index.
    const std::string_view parent = ParentOf(path);
    const bool topLevel = path.find('/') == std::string::npos;
    sqlite3_stmt* s = (ifMissing ? insertInner : insert).get();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    BindText(s, 1, path);
    BindText(s, 2, parent);
    if (!topLevel) {
      const std::string_view grandparent = parent.find('/') == std::string_view::npos ? std::string_view() : ParentOf(parent);
      BindText(s, 3, grandparent);
    }
    const std::string_view key = topLevel ? std::string_view(path) : std::string_view(path).substr(parent.size() + 1);
    BindText(s, 4, key);
    if (!leaf) {
      // The value column stays NULL, and that is what marks a row as an object everywhere else.
      sqlite3_bind_int(s, 6, kObject);
    } else {
      const std::string text = leaf->dump(-1, ' ', false, Json::error_handler_t::replace);
      BindText(s, 5, text);
      if (leaf->is_boolean()) {
        sqlite3_bind_int(s, 6, leaf->get<bool>() ? kTrue : kFalse);
      } else if (leaf->is_number()) {
        sqlite3_bind_int(s, 6, kNumber);
        // Only the sort key is a double. Large integers may tie in the order, but their exact
        // digits stay in the JSON text.
        sqlite3_bind_double(s, 7, leaf->get<double>());
      } else {
        // Normalise has removed nulls and InsertValue handles objects, so only a string can reach
        // this point.
        const auto& string = leaf->get_ref<const std::string&>();
        sqlite3_bind_int(s, 6, kString);
        BindText(s, 8, string);
      }
    }
    return Run(s);
  }

  // Writes an object's own row, then its members, depth first. The root gets no row: {"a": {"b":
  // 1}} at "" makes only "a" and "a/b". Expects a normalised value, in which no empty object
  // occurs.
  bool InsertValue(const std::string& path, const Json& value) {
    if (!value.is_object()) return InsertRow(path, &value, false);
    if (!path.empty() && !InsertRow(path, nullptr, false)) return false;
    for (auto it = value.begin(); it != value.end(); ++it)
      if (!InsertValue(Join(path, it.key()), it.value())) return false;
    return true;
  }

  // The subtree at `path` (the whole tree for ""), or null.
  Json ReadSubtree(const std::string& path) {
    // Two statements: an "or the whole tree" term would keep SQLite off the path index.
    sqlite3_stmt* s = path.empty() ? Bind(whole, {}) : Bind(subtree, {path, path + '/', path + '0'});
    Json root;  // null until something is found
    // Length of the prefix to cut from each row's path, with its slash, so that the keys are
    // relative to the node being read.
    const size_t skip = path.empty() ? 0 : path.size() + 1;
    while (sqlite3_step(s) == SQLITE_ROW) {
      const std::string rowPath = ColumnText(s, 0);
      const bool isLeaf = sqlite3_column_type(s, 1) != SQLITE_NULL;
      Json leaf;
      if (isLeaf) {
        leaf = ParseJsonOrDiscarded<Json>(ColumnText(s, 1));
        // A leaf whose text does not parse is left out rather than failing the whole read.
        if (leaf.is_discarded()) continue;
      }
      // The node's own row sorts before its descendants, because its path is a prefix of theirs.
      if (rowPath == path) {
        if (isLeaf) root = std::move(leaf);
        else if (!root.is_object()) root = Json::object();
        continue;
      }
      // The root of the tree has no row of its own, so its first descendant creates the object.
      if (!root.is_object()) root = Json::object();
      Json* node = &root;
      const auto keys = Keys(std::string_view(rowPath).substr(skip));
      // Walks to the row's parent: for keys a, b, c it steps through a and b, making objects where
      // needed, and c is set below.
      for (size_t i = 0; i + 1 < keys.size(); ++i) {
        Json& next = (*node)[std::string(keys[i])];
        if (!next.is_object()) next = Json::object();
        node = &next;
      }
      Json& target = (*node)[std::string(keys.back())];
      if (isLeaf) target = std::move(leaf);
      else if (!target.is_object()) target = Json::object();
    }
    sqlite3_reset(s);
    return root;
  }
};

EmbeddedJsonTree::EmbeddedJsonTree(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
EmbeddedJsonTree::~EmbeddedJsonTree() = default;

std::unique_ptr<EmbeddedJsonTree> EmbeddedJsonTree::Open(const std::filesystem::path& file, std::string& error) {
  auto impl = std::make_unique<Impl>();
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the result is checked, since SQLite usually hands out a handle even when opening
  // fails, and that must be closed too.
  impl->db.reset(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  // Waits up to 2000 milliseconds for a lock held by another connection before giving up.
  sqlite3_busy_timeout(raw, 2000);
  // A node's grandparent is null at the top level; sort keys are null for objects.
  if (!impl->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                  "CREATE TABLE IF NOT EXISTS node ("
                  " path TEXT PRIMARY KEY NOT NULL, parent TEXT NOT NULL, grandparent TEXT, key TEXT NOT NULL,"
                  " value TEXT, rank INTEGER NOT NULL, number REAL, text TEXT) WITHOUT ROWID;"
                  "CREATE INDEX IF NOT EXISTS node_children ON node (parent, key);"
                  "CREATE INDEX IF NOT EXISTS node_order ON node (grandparent, key, rank, number, text, parent);")) {
    error = impl->lastError;
    return nullptr;
  }
  // The parameter numbers are the ones InsertRow binds; change both together.
  constexpr const char* kColumns = "(path, parent, grandparent, key, value, rank, number, text) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
  // This one overwrites a row of the same path, while the next leaves it alone, as ancestors that
  // exist already need.
  impl->insert = impl->Prepare((std::string("INSERT OR REPLACE INTO node ") + kColumns).c_str());
  impl->insertInner = impl->Prepare((std::string("INSERT OR IGNORE INTO node ") + kColumns).c_str());
  impl->deleteAll = impl->Prepare("DELETE FROM node");
  // '0' is the character right after '/', so for "a" the range between "a/" and "a0" holds exactly
  // the paths that begin with "a/". "a-b" sorts before it and "ab" after it.
  impl->deleteSubtree = impl->Prepare("DELETE FROM node WHERE path = ?1 OR (path > ?2 AND path < ?3)");
  // Touches the row only if it is a leaf; an object on the way to a new value must keep its other
  // children.
  impl->deleteLeaf = impl->Prepare("DELETE FROM node WHERE path = ?1 AND value IS NOT NULL");
  // Removes an object row only once no child is left under it, and never a leaf.
  impl->prune = impl->Prepare("DELETE FROM node WHERE path = ?1 AND value IS NULL AND NOT EXISTS (SELECT 1 FROM node c WHERE c.parent = ?1)");
  // One range of the primary key, [P, P + '0'), less the siblings that merely start with P.
  impl->subtree = impl->Prepare("SELECT path, value FROM node WHERE path >= ?1 AND path < ?3 AND (path = ?1 OR path > ?2) ORDER BY path");
  impl->whole = impl->Prepare("SELECT path, value FROM node ORDER BY path");
  // The last N children by the child: N steps down the order index.
  impl->ordered = impl->Prepare("SELECT parent FROM node WHERE grandparent = ?1 AND key = ?2"
                                " ORDER BY rank DESC, number DESC, text DESC, parent DESC LIMIT ?3");
  // Children that lack the ordering child have no row in the order index, so they are looked up
  // separately, highest path first.
  impl->missing = impl->Prepare("SELECT path FROM node c WHERE parent = ?1 AND path != ''"
                                " AND NOT EXISTS (SELECT 1 FROM node x WHERE x.path = c.path || '/' || ?2)"
                                " ORDER BY path DESC LIMIT ?3");
  // Keys compare as text, so "9" counts as higher than "10".
  impl->byKey = impl->Prepare("SELECT path FROM node WHERE parent = ?1 AND path != '' ORDER BY key DESC LIMIT ?2");
  if (!impl->insert || !impl->insertInner || !impl->deleteAll || !impl->deleteSubtree || !impl->deleteLeaf ||
      !impl->prune || !impl->subtree || !impl->whole || !impl->ordered || !impl->missing || !impl->byKey) {
    error = impl->lastError;
    return nullptr;
  }
  return std::unique_ptr<EmbeddedJsonTree>(new EmbeddedJsonTree(std::move(impl)));
}

DatabaseAnswer EmbeddedJsonTree::Read(const DatabaseRead& read) {
  Impl& db = *impl_;
  if (!IsValidDatabasePath(read.path)) return Failed("the path is not a valid database path");
  if (read.orderByChild.empty() && read.limitToLast == 0) return Succeeded(db.ReadSubtree(read.path));
  if (!read.orderByChild.empty() && !IsValidDatabaseKey(read.orderByChild))
    return Failed("the child to order by is not a valid database key");
  if (read.limitToLast < 0) return Failed("the limit must not be negative");

  // SQLite takes a negative LIMIT as no limit.
  const sqlite3_int64 limit = read.limitToLast > 0 ? read.limitToLast : -1;
  std::vector<std::string> children;  // highest first
  auto collect = [&](sqlite3_stmt* s, sqlite3_int64 count) {
    // The limit is the second parameter of byKey but the third of the other two statements.
    sqlite3_bind_int64(s, read.orderByChild.empty() ? 2 : 3, count);
    while (sqlite3_step(s) == SQLITE_ROW) children.push_back(Impl::ColumnText(s, 0));
    sqlite3_reset(s);
  };
  if (read.orderByChild.empty()) {
    collect(Impl::Bind(db.byKey, {read.path}), limit);
  } else {
    collect(Impl::Bind(db.ordered, {read.path, read.orderByChild}), limit);
    // Children without the ordering child sort lowest, so they only fill what is left: a limit of
    // 10 with 7 ordered children asks for 3 more.
    if (limit < 0 || static_cast<sqlite3_int64>(children.size()) < limit)
      collect(Impl::Bind(db.missing, {read.path, read.orderByChild}),
              limit < 0 ? -1 : limit - static_cast<sqlite3_int64>(children.size()));
  }
  // A leaf and an absent path both have no children, so either answers null here.
  if (children.empty()) return Succeeded(Json());
  // The object keeps its members sorted by key, so the ordering decides which children are
  // returned, not how they are arranged.
  Json result = Json::object();
  const size_t skip = read.path.empty() ? 0 : read.path.size() + 1;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // A child that reads as null, for example because its leaf text does not parse, is left out.
    Json child = db.ReadSubtree(*it);
    if (!child.is_null()) result[it->substr(skip)] = std::move(child);
  }
  return Succeeded(result);
}

DatabaseAnswer EmbeddedJsonTree::Write(std::string_view pathView, std::string_view json) {
  Impl& db = *impl_;
  // The ancestor views below point into this copy.
  const std::string path(pathView);
  if (!IsValidDatabasePath(path)) return Failed("the path is not a valid database path");
  const Json parsed = ParseJsonOrDiscarded<Json>(json);
  if (parsed.is_discarded()) return Failed("the value is not JSON");
  std::optional<Json> value;
  std::string error;
  // The number of keys in the path is the starting depth, so the limit holds for the tree as a
  // whole.
  if (!Normalise(parsed, static_cast<int>(Keys(path).size()), value, error)) return Failed(error);
  // A null at the root has no value left and passes: it empties the tree.
  if (path.empty() && value && !value->is_object()) return Failed("the root can only hold an object");

  // Takes the write lock at the start, so waiting for another writer happens here and not halfway
  // through the changes.
  if (!db.Exec("BEGIN IMMEDIATE")) return Failed("cannot write: " + db.lastError);
  // The old subtree goes first, so a write replaces and does not merge: members absent from the
  // new value are gone.
  bool ok = path.empty() ? db.Run(Impl::Bind(db.deleteAll, {})) : db.Run(Impl::Bind(db.deleteSubtree, {path, path + '/', path + '0'}));
  std::vector<std::string> ancestors;  // top-level first
  for (std::string_view a = ParentOf(path); !a.empty(); a = ParentOf(a)) ancestors.insert(ancestors.begin(), std::string(a));
  if (value) {
    // A leaf on the way becomes an object that holds the new value.
    for (const std::string& a : ancestors)
      ok = ok && db.Run(Impl::Bind(db.deleteLeaf, {a})) && db.InsertRow(a, nullptr, true);
    // The ancestors come first, so every stored node has object rows above it. Once a step fails,
    // ok skips the later ones.
    ok = ok && db.InsertValue(path, *value);
  } else {
    for (auto a = ancestors.rbegin(); ok && a != ancestors.rend(); ++a) {
      // Deepest first: after "a/b/c" is removed, an empty "a/b" goes, and only then can "a" turn
      // out to be empty.
      ok = db.Run(Impl::Bind(db.prune, {*a}));
      // An ancestor that stays is itself a child of the next one up, so nothing higher can be
      // empty.
      if (sqlite3_changes(db.db.get()) == 0) break;  // still holds other children
    }
  }
  if (!ok || !db.Exec("COMMIT")) {
    // Copied before the rollback, which could overwrite lastError with an error of its own.
    const std::string why = db.lastError;
    db.Exec("ROLLBACK");
    return Failed("cannot write: " + why);
  }
  return DatabaseAnswer{true, "", ""};
}

}  // namespace Tovrin::Platform
