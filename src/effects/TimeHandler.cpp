/*
 * Lists the three time fields under their content names in one static table, built on first use
 * and shared by all instances.
 */
#include "effects/TimeHandler.h"

namespace bw {

const FieldTable<TimeHandler>& TimeHandler::fieldTable() {
  using T = FieldTable<TimeHandler>;
  static const T t{T::field("f_Seconds", &TimeHandler::f_Seconds),
                   T::field("f_Munites", &TimeHandler::f_Munites),
                   T::field("f_Miliseconds", &TimeHandler::f_Miliseconds)};
  return t;
}

}  // namespace bw
