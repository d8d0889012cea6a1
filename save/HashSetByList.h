#pragma once
// A set that is stored as a list: {"items":[...]}. The set answers membership and count; the
// list exists to be stored and keeps the order of Add.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "save/SaveJson.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

template <typename T>
class HashSetByList {
 public:
  HashSetByList() = default;
  // Duplicates disappear; the first occurrence keeps its place.
  explicit HashSetByList(const std::vector<T>& list) : m_set(list.begin(), list.end()) { RebuildListFrom(list); }

  void Add(const T& item) {
    if (m_set.insert(item).second) m_list.push_back(item);
  }
  // Every copy leaves the list: a stored list may hold duplicates, and a copy left behind
  // would bring the item back on the next load.
  void Remove(const T& item) {
    std::erase(m_list, item);
    m_set.erase(item);
  }
  bool Contains(const T& item) const { return m_set.contains(item); }
  int Count() const { return static_cast<int>(m_set.size()); }
  void UnionWith(const HashSetByList& other) {
    if (&other == this) return;
    std::vector<T> merged = m_list;
    merged.insert(merged.end(), other.m_list.begin(), other.m_list.end());
    m_set.insert(other.m_set.begin(), other.m_set.end());
    RebuildListFrom(merged);
  }
  void Clear() {
    m_list.clear();
    m_set.clear();
  }
  const std::unordered_set<T>& Items() const { return m_set; }

 private:
  friend struct JsonCodec<HashSetByList<T>>;

  void RebuildListFrom(const std::vector<T>& candidates) {
    std::vector<T> list;
    std::unordered_set<T> seen;
    for (const T& item : candidates) {
      if (m_set.contains(item) && seen.insert(item).second) list.push_back(item);
    }
    m_list = std::move(list);
  }

  std::vector<T> m_list;
  std::unordered_set<T> m_set;
};

template <typename T>
struct JsonCodec<HashSetByList<T>> {
  static SaveJson Write(const HashSetByList<T>& value) {
    SaveJson json = SaveJson::object();
    WriteMember(json, "items", value.m_list);
    return json;
  }
  // The stored list is kept as it is (duplicates included); the set is rebuilt from it.
  static void Read(const SaveJson& json, HashSetByList<T>& into) {
    RequireObject(json);
    std::vector<T> list;
    ReadMember(json, "items", list);
    into.m_set = std::unordered_set<T>(list.begin(), list.end());
    into.m_list = std::move(list);
  }
  static HashSetByList<T> New() { return {}; }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
