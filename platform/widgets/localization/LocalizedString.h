#pragma once
// A handle on one entry (table and key) of the localisation tables, with the arguments its
// text is formatted with: positional ones for {0}, {1}... and named variables for {name}.
#include "platform/widgets/localization/StringFormat.h"

#include <string>
#include <string_view>

namespace Tovrin::Platform {

class LocalizedString {
 public:
  LocalizedString() = default;
  LocalizedString(std::string table, std::string key) : table_(std::move(table)), key_(std::move(key)) {}

  const std::string& TableName() const { return table_; }
  const std::string& Key() const { return key_; }
  void SetReference(std::string table, std::string key);
  bool IsEmpty() const { return table_.empty() || key_.empty(); }

  // Positional arguments, replacing the previous ones.
  template <typename... Values>
  void SetArguments(Values... values) {
    arguments_.positional = {ToFormatValue(values)...};
  }
  void SetArguments(std::vector<FormatValue> values) { arguments_.positional = std::move(values); }
  template <typename T>
  void SetVariable(std::string name, const T& value) { arguments_.named[std::move(name)] = ToFormatValue(value); }
  const FormatArguments& Arguments() const { return arguments_; }

  // The text in the selected language (empty for an empty handle).
  std::string GetLocalizedString() const;
  template <typename... Values>
  std::string GetLocalizedString(Values... values) const {
    LocalizedString copy = *this;
    copy.SetArguments(values...);
    return copy.GetLocalizedString();
  }

 private:
  std::string table_, key_;
  FormatArguments arguments_;
};

}  // namespace Tovrin::Platform
