/*
 * Picks a random tip at the start and writes it to the text, if one is set.
 */
#include "menus/TipTextChanger.h"

#include "platform/core/Random.h"

namespace menus {

void TipTextChanger::Start() {
  // The upper bound is exclusive: four tips give Range(1, 5), so 1..4, and the array index is one
  // less.
  tipTextSelected = random().Range(1, static_cast<int>(kTips.size()) + 1);
  if (tipText) tipText->text = std::string(kTips[static_cast<std::size_t>(tipTextSelected - 1)]);
}

}  // namespace menus
