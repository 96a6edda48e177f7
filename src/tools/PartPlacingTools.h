#pragma once

#include <string_view>

#include "tools/PartPlacingTool.h"

// The seven part-placing classes; their values are in PartPlacingTable.cpp.
namespace bw {

// Welding: frame pieces "w1".."w12", one tool at a time.
class s4_Drag1 : public PartPlacing<s4_Drag1> {
public:
  static constexpr std::string_view kClassName = "s4_Drag1";
};

// Welding: the last frame piece "w13".
class s4_Drag2 : public PartPlacing<s4_Drag2> {
public:
  static constexpr std::string_view kClassName = "s4_Drag2";
};

// Panel welding: body panels "w1".."w7".
class s5_Drag1 : public PartPlacing<s5_Drag1> {
public:
  static constexpr std::string_view kClassName = "s5_Drag1";
};

// Engine: "w1".."w8".
class s6_Drag1 : public PartPlacing<s6_Drag1> {
public:
  static constexpr std::string_view kClassName = "s6_Drag1";
};

// Engine: engine parts "part1".."part5".
class s6_Drag2 : public PartPlacing<s6_Drag2> {
public:
  static constexpr std::string_view kClassName = "s6_Drag2";
};

// Parts puzzle: twenty loose pieces at once, of which "w1".."w9" have a place.
class mini2_Drag : public PartPlacing<mini2_Drag> {
public:
  static constexpr std::string_view kClassName = "mini2_Drag";
};

// Tyres: "tyre1", "tyre2".
class s8_Drag1 : public PartPlacing<s8_Drag1> {
public:
  static constexpr std::string_view kClassName = "s8_Drag1";
};

}  // namespace bw
