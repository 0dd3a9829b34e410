#pragma once
// The synthesised clips, made once for the whole test run: every test that installs audio shares
// them instead of paying for the synthesis again.

#include <memory>

#include "platform/audio/ClipLibrary.h"

namespace testsupport {

inline std::shared_ptr<const platform::audio::ClipLibrary> SharedClips() {
  static const auto clips = std::make_shared<const platform::audio::ClipLibrary>();
  return clips;
}

}  // namespace testsupport
