#pragma once
// The readable, fully qualified name of a type ("QuirraStudios::QuirraJigsawPuzzle::AudioManager").
#include <string>
#include <typeinfo>

namespace Tovrin::Utils {

std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace Tovrin::Utils
