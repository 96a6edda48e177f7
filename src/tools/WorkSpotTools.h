#pragma once

#include <string_view>

#include "tools/WorkSpotTool.h"

// The six work-spot classes; their values are in WorkSpotTable.cpp.
namespace bw {

// Cutting: scrap pieces into the bowl, the lighter onto its spot.
class s2_Drag1 : public WorkSpot<s2_Drag1> {
public:
  static constexpr std::string_view kClassName = "s2_Drag1";
};

// Drilling: the drill smooths the bus.
class s3_Drag1 : public WorkSpot<s3_Drag1> {
public:
  static constexpr std::string_view kClassName = "s3_Drag1";
};

// Welding: the welder onto spot 1 or 2.
class s4_Drag3 : public WorkSpot<s4_Drag3> {
public:
  static constexpr std::string_view kClassName = "s4_Drag3";
};

// Panel welding: the welder onto spots 1..8.
class s5_Drag2 : public WorkSpot<s5_Drag2> {
public:
  static constexpr std::string_view kClassName = "s5_Drag2";
};

// Engine: the welder onto spots 1..6.
class s6_Drag3 : public WorkSpot<s6_Drag3> {
public:
  static constexpr std::string_view kClassName = "s6_Drag3";
};

// Paint: the spray gun paints the bus.
class s7_Drag1 : public WorkSpot<s7_Drag1> {
public:
  static constexpr std::string_view kClassName = "s7_Drag1";
};

}  // namespace bw
