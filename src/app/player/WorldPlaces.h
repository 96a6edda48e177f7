#pragma once

#include <string>

#include "app/script/InputDriver.h"

namespace bw {

// Where the object of that name stands (a part's outline, a place on the bus).
class ObjectPlace : public PlaceReader {
public:
  explicit ObjectPlace(std::string name) : name_(std::move(name)) {}
  bool where(const World& world, const InputAction& a, Vec2& at, std::string* why) const override;

private:
  std::string name_;
};

// The middle of the work area in which the work-spot tool on the action's own object does its
// job (lands, or fades its sprite in), as the tool's class row gives it.
class WorkAreaPlace : public PlaceReader {
public:
  bool where(const World& world, const InputAction& a, Vec2& at, std::string* why) const override;
};

}  // namespace bw
