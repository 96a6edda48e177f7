/*
 * Fills a behaviour registry with the game's own behaviour classes, which is what lets a scene
 * file name one of them under `class`. Each call hands the registry a class as a template
 * argument; the scene parser then finds its entry by the written name and makes an instance to
 * learn its fields, and the scene library makes another for each object that carries it. A class
 * the registry does not know makes the whole scene file fail, so a new behaviour needs both its
 * header and its add() call here.
 */
#include "app/scenefile/GameBehaviours.h"

#include "core/BgSoundController.h"
#include "core/MainMenu.h"
#include "core/TsAdsManager.h"
#include "effects/ArrowBounceEffects.h"
#include "effects/BlinkEffects.h"
#include "effects/CollisionScript.h"
#include "effects/MotionEffects.h"
#include "effects/PulseEffects.h"
#include "effects/ReverseNormals.h"
#include "effects/RotateAxix.h"
#include "effects/TimeHandler.h"
#include "minigames/PartsPuzzle.h"
#include "minigames/Race.h"
#include "minigames/RoadBus.h"
#include "minigames/RoadRunner.h"
#include "scenes/Cutting.h"
#include "scenes/Drilling.h"
#include "scenes/Engine.h"
#include "scenes/Finale.h"
#include "scenes/Paint.h"
#include "scenes/PanelWelding.h"
#include "scenes/Scrapyard.h"
#include "scenes/Tyres.h"
#include "scenes/Welding.h"
#include "tools/Drag.h"
#include "tools/DragMixIngredients.h"
#include "tools/PartPlacingTools.h"
#include "tools/WorkSpotTools.h"

namespace bw {

// Has to run before the first scene is parsed: the parser, the scene check and the scene library
// share this registry by reference and look classes up in it by name.
void registerGameBehaviours(BehaviourRegistry& registry) {
  registry.add<BgSoundController>();
  registry.add<TsAdsManager>();
  registry.add<mainmenu>();
  registry.add<scene1>();
  registry.add<scrapCollision>();
  registry.add<scene2>();
  registry.add<scene3>();
  registry.add<scene4>();
  registry.add<scene5>();
  registry.add<scene6>();
  registry.add<mini2>();
  registry.add<scene7>();
  registry.add<scene8>();
  registry.add<bgScroll>();
  registry.add<race>();
  registry.add<bus>();
  registry.add<bgScrollling>();
  registry.add<scene9>();

  registry.add<DownArrowEffect>();
  registry.add<UpArrowEffect>();
  registry.add<LeftArrowEffect>();
  registry.add<RightArrowEffect>();
  registry.add<ArrowEffect>();
  registry.add<ButtonEffect>();
  registry.add<ScaleBtnEffect>();
  registry.add<BlinkEffect>();
  registry.add<ReadyEffect>();
  registry.add<SlideEffect>();
  registry.add<LoopRotate>();
  registry.add<Rotation>();
  registry.add<ScrollScript>();
  registry.add<RotateAxix>();
  registry.add<CollisionScript>();
  registry.add<TimeHandler>();
  registry.add<ReverseNormals>();

  registry.add<Drag>();
  registry.add<DragMixIngredients>();
  registry.add<s4_Drag1>();
  registry.add<s4_Drag2>();
  registry.add<s5_Drag1>();
  registry.add<s6_Drag1>();
  registry.add<s6_Drag2>();
  registry.add<mini2_Drag>();
  registry.add<s8_Drag1>();
  registry.add<s2_Drag1>();
  registry.add<s3_Drag1>();
  registry.add<s4_Drag3>();
  registry.add<s5_Drag2>();
  registry.add<s6_Drag3>();
  registry.add<s7_Drag1>();
}

}  // namespace bw
