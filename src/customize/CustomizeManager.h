#pragma once
// CustomizeManager: dresses the garage's showroom models. When it starts it puts on every model the
// colour and rim set saved for it; the colour operations (Blue ... Gray) and the rim operations
// (WheelSet01 ... WheelSet06) preview an item on the car on show at once, owned or not, remember it
// for the purchase controller (CustomizeBuy, same object) and make it the car's choice when the car
// owns it. A colour is one of the eight shared paints put into the body renderer's material slot (the
// paints themselves never change); a rim set is one of the six shared wheel meshes put on the car's
// four wheel renderers.
// The showroom builds its models lazily, so content fills the renderer slots as each model is built
// and calls ShowSlots; a slot wears its paint and rims from the moment it is filled.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "state/Families.h"

namespace customize {

inline constexpr int kBodySlotCount = 28;    // one per showroom body: the 26 cars and two more
inline constexpr int kWheelSlotCount = 108;  // four consecutive slots per wheel group
inline constexpr int kWheelGroupCount = kWheelSlotCount / 4;
// The two showroom bodies no car index reaches, and the wheels of the first.
inline constexpr int kAudiBodySlot = 0;
inline constexpr int kMercBodySlot = 1;
inline constexpr int kAudiFirstWheelSlot = 0;

// Where a car's model sits in the renderer lists: its body slot and the first of its four wheel
// slots (front-left, front-right, rear-left, rear-right).
struct ShowroomSlots {
  int body;
  int firstWheel;
};
// The slots of `carIndex`, or null outside 1..26.
const ShowroomSlots* SlotsOf(int carIndex);

class CustomizeManager : public platform::Behaviour {
 public:
  std::vector<platform::render::MaterialRef> carBodyMat;  // entry c = paint of colour number c
  std::int32_t colorSelected = 0;  // colour number + 1 of the last colour previewed; 0 for none yet
  std::int32_t rimSelected = 0;    // rim set 1..6 last previewed; 0 for none yet
  std::int32_t carSelected = 0;    // the car on show
  std::array<platform::Ref<platform::render::MeshRenderer>, kBodySlotCount> rendererCarBody;
  // Each renderer's mesh is the rim its wheel shows.
  std::array<platform::Ref<platform::render::MeshRenderer>, kWheelSlotCount> wheelMeshFilter;
  std::vector<platform::render::MeshRef> rimSetArray;  // entry r = rim mesh of rim number r

  // Copies of the chosen keys, read at start: by body slot (slot 0 `chosenColorAudi`, slot 1
  // `chosenColorMerc`, the others their car's `chosenColor` + stem) and by wheel group (group 0
  // `chosenRimAudi`, the others their car's `chosenRim` + stem).
  std::array<std::int32_t, kBodySlotCount> chosenColor{};
  std::array<std::int32_t, kWheelGroupCount> chosenRim{};
  // Copies of the ownership keys, [car index - 1][colour number] and [car index - 1][rim number];
  // each is read from its key just before it is used.
  std::array<std::array<std::int32_t, state::kColourCount>, state::kCarCount> isColorSold{};
  std::array<std::array<std::int32_t, state::kRimSetCount>, state::kCarCount> isRimSold{};

  void Blue();
  void Green();
  void Red();
  void Yellow();
  void Black();
  void White();
  void Orange();
  void Gray();
  void WheelSet01();
  void WheelSet02();
  void WheelSet03();
  void WheelSet04();
  void WheelSet05();
  void WheelSet06();
  // Re-reads the car on show; to run after every change of it.
  void UpdateCarSelected();

  // Puts on every filled slot the paint and rims it is to wear (saved at start, or previewed since).
  // Does nothing before the start step.
  void ShowSlots();

 protected:
  void Start() override;

 private:
  void PreviewColour(int colourNumber);
  void PreviewRimSet(int rimSet);
  void ShowBody(int slot);
  void ShowWheelGroup(int group);

  static constexpr int kKeep = -1;  // the slot keeps what it was authored with
  std::array<int, kBodySlotCount> bodyPaint_{};
  std::array<int, kWheelGroupCount> groupRim_{};
  bool started_ = false;
};

}  // namespace customize
