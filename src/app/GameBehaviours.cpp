/*
 * Fills a registry with the game's behaviour types, one add call per type.
 */
#include "app/GameBehaviours.h"

#include "core/BgSoundController.h"
#include "scenes/Placeholders.h"

namespace bw {

void registerGameBehaviours(BehaviourRegistry& registry) {
  registry.add<BgSoundController>();
  registry.add<PlaceholderMenu>();
  // Each template argument makes a distinct type, so registering one number does not cover
  // another.
  registry.add<PlaceholderRepairScene<1>>();
  registry.add<PlaceholderRepairScene<2>>();
  registry.add<PlaceholderRepairScene<3>>();
  registry.add<PlaceholderRepairScene<4>>();
  registry.add<PlaceholderRepairScene<5>>();
  registry.add<PlaceholderRepairScene<6>>();
  registry.add<PlaceholderPuzzle>();
  registry.add<PlaceholderRepairScene<7>>();
  registry.add<PlaceholderRepairScene<8>>();
  registry.add<PlaceholderEndScreen<0>>();
  registry.add<PlaceholderEndScreen<1>>();
}

}  // namespace bw
