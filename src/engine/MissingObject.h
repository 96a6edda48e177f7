#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace bw {

// Thrown by a name lookup that finds no active object (or an object without the part a step
// uses). Only the dispatcher catches it: the step stops at that action and the frame goes on.
class MissingObject : public std::exception {
public:
  MissingObject(std::string_view object, std::string_view behaviourClass, std::string_view step,
                std::string_view part = {})
      : object_(object), class_(behaviourClass), step_(step), part_(part) {}

  const char* what() const noexcept override { return "missing object"; }
  const std::string& object() const { return object_; }
  const std::string& behaviourClass() const { return class_; }
  const std::string& step() const { return step_; }
  const std::string& part() const { return part_; }  // empty when the object itself is missing

private:
  std::string object_;
  std::string class_;
  std::string step_;
  std::string part_;
};

}  // namespace bw
