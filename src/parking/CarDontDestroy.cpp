/*
 * Keeps its own object across scene loads, and audiRS7 too once dontDestroyInt is 7.
 */
#include "parking/CarDontDestroy.h"

#include "platform/core/Engine.h"
#include "state/ContentNames.h"

namespace parking {

void CarDontDestroy::Awake() { engine().DontDestroyOnLoad(object()); }

void CarDontDestroy::Start() { handler = Find(state::kDataHandlerName); }

void CarDontDestroy::Update() {
  // Tested on every frame, so the number or the reference may also be set after the start.
  if (dontDestroyInt == 7 && audiRS7) engine().DontDestroyOnLoad(*audiRS7);
}

void CarDontDestroy::AudiRS7STUFF() {
  if (audiRS7STUFF) audiRS7STUFF->SetActive(true);
}

}  // namespace parking
