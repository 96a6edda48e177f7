#pragma once

#include <optional>
#include <string_view>

namespace bw {

// The first line at which the YAML text nests collections deeper than `limit` (flow brackets
// and block sequence or key indicators that open a line), or nothing. Quoted scalars and
// comments are skipped. The YAML parser recurses once per level, so this runs before it does.
std::optional<int> lineNestedDeeperThan(std::string_view text, int limit);

}  // namespace bw
