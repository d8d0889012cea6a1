/*
 * Keeps a table name and key and resolves them through the process-wide service on each call, so
 * the result follows the selected language.
 */
#include "platform/widgets/localization/LocalizedString.h"

#include "platform/widgets/localization/LocalizationSystem.h"

namespace Tovrin::Platform {

void LocalizedString::SetReference(std::string table, std::string key) {
  table_ = std::move(table);
  key_ = std::move(key);
}

std::string LocalizedString::GetLocalizedString() const {
  if (IsEmpty()) return {};
  return LocalizationSystem::Instance().GetLocalizedString(table_, key_, arguments_);
}

}  // namespace Tovrin::Platform
