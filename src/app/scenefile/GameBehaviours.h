#pragma once

#include "engine/BehaviourRegistry.h"

namespace bw {

// Every behaviour class that scene files may name.
void registerGameBehaviours(BehaviourRegistry& registry);

}  // namespace bw
