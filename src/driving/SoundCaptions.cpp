/*
 * Polls every cue each frame and joins the captions still lingering into one line, touching the UI
 * only when that text changes.
 */
#include "driving/SoundCaptions.h"

#include "platform/core/Time.h"

namespace driving {

void SoundCaptions::Start() {
  if (panel) panel->SetActive(false);
}

void SoundCaptions::Update() {
  // Timers are matched to cues by index, so reordering cues while running would mix up their
  // captions.
  heard_.resize(cues.size());
  // Unscaled: a caption still fades while the game is paused.
  const float dt = time().unscaledDeltaTime();
  std::string text;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    Heard& h = heard_[i];
    std::string now = cues[i] ? cues[i]() : std::string();
    if (!now.empty()) {
      h.caption = std::move(now);
      h.sinceHeard = 0.0f;
    } else {
      h.sinceHeard += dt;
    }
    if (h.sinceHeard > kLingerSeconds || h.caption.empty()) continue;
    if (!text.empty()) text += "   ";
    text += h.caption;
  }
  // `applied_` forces the first pass through, when the empty text already equals shown_.
  if (applied_ && text == shown_) return;
  applied_ = true;
  shown_ = text;
  if (line) line->text = shown_;
  if (panel && panel->activeSelf() == shown_.empty()) panel->SetActive(!shown_.empty());
}

}  // namespace driving
