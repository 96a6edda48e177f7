/*
 * Turns a field type into an English phrase for the value it takes, so Vec2 reads "a list of 2
 * numbers".
 */
#include "engine/Fields.h"

namespace bw {

std::string_view fieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Float:
      return "a number";
    case FieldType::Int:
      return "an integer";
    case FieldType::Bool:
      return "true or false";
    case FieldType::String:
      return "a string";
    case FieldType::Object:
      return "an object name";
    case FieldType::Vec2:
      return "a list of 2 numbers";
    case FieldType::Vec3:
      return "a list of 3 numbers";
    case FieldType::Enum:
      return "one of the names listed";
  }
  // Reached only by a value outside the enumerators.
  return "a value";
}

}  // namespace bw
