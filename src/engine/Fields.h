/*
 * Describes the settable members of a class and writes them from loosely typed values. The field
 * and enumField helpers each pair a FieldInfo with a setter that captures a member pointer; the
 * FieldTable constructor keeps these rows and copies out their descriptions in the same order. A
 * position in infos() is therefore also the index that set expects.
 */
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Vec.h"

namespace bw {

class GameObject;

// Behaviour fields that scene files fill in.
enum class FieldType { Float, Int, Bool, String, Object, Vec2, Vec3, Enum };

using FieldValue = std::variant<float, int, bool, std::string, GameObject*, Vec2, Vec3>;

struct FieldInfo {
  // A view, not a copy: the characters must outlive the table, as string literals do.
  std::string_view name;
  FieldType type;
  std::vector<std::string_view> enumNames;  // Enum: names in the order of their values
};

std::string_view fieldTypeName(FieldType type);

// Field table of one class: description plus setters. Built once per class.
template <class T>
class FieldTable {
public:
  struct Row {
    FieldInfo info;
    std::function<void(T&, const FieldValue&)> set;
  };

  FieldTable() = default;
  FieldTable(std::initializer_list<Row> rows) : rows_(rows) {
    for (const Row& r : rows_)
      infos_.push_back(r.info);
  }

  std::span<const FieldInfo> infos() const { return infos_; }
  // The index is not checked and must be below infos().size(); a value holding the wrong
  // alternative makes std::get throw std::bad_variant_access.
  void set(T& self, std::size_t index, const FieldValue& v) const { rows_[index].set(self, v); }

  template <class M>
  static Row field(std::string_view name, M T::*member) {
    return Row{FieldInfo{name, typeOf<M>(), {}},
               [member](T& self, const FieldValue& v) { self.*member = std::get<M>(v); }};
  }

  template <class E>
  static Row enumField(std::string_view name, E T::*member, std::vector<std::string_view> names) {
    return Row{FieldInfo{name, FieldType::Enum, std::move(names)},
               [member](T& self, const FieldValue& v) {
                 // The value arrives as the int alternative and is cast unchecked: 2 gives the
                 // enumerator whose value is 2.
                 self.*member = static_cast<E>(std::get<int>(v));
               }};
  }

private:
  template <class M>
  static constexpr FieldType typeOf() {
    if constexpr (std::is_same_v<M, float>)
      return FieldType::Float;
    else if constexpr (std::is_same_v<M, int>)
      return FieldType::Int;
    else if constexpr (std::is_same_v<M, bool>)
      return FieldType::Bool;
    else if constexpr (std::is_same_v<M, std::string>)
      return FieldType::String;
    else if constexpr (std::is_same_v<M, GameObject*>)
      return FieldType::Object;
    else if constexpr (std::is_same_v<M, Vec2>)
      return FieldType::Vec2;
    else
      return FieldType::Vec3;
  }

  std::vector<Row> rows_;
  std::vector<FieldInfo> infos_;
};

}  // namespace bw
