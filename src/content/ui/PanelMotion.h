#pragma once
// PanelMotion: how every panel of the game enters and leaves. On a panel made with MakeCard: Open()
// shows it and plays its entrance (the card grows from 90 % as the shade fades in), Close() plays the
// way out and hides it at the end. Both run in real time, so they work on a paused game. Panels the
// game's rules show and hide plainly keep using SetActive.

#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace content::ui {

class PanelMotion : public platform::Behaviour {
 public:
  static constexpr float kSeconds = 0.2f;
  static constexpr const char* kOpenClip = "PanelOpen";
  static constexpr const char* kCloseClip = "PanelClose";

  // The card inside the panel that grows and shrinks (its object name, under the panel).
  std::string cardName;
  float shadeAlpha = 0.62f;

  void Open();
  void Close();
  bool isClosing() const { return closing_; }

 protected:
  void Awake() override;

 private:
  platform::Ref<platform::anim::Animation> animation_;
  bool closing_ = false;
};

}  // namespace content::ui
