/*
 * Holds a paint number per body slot and a rim number per group of four wheels, and hangs the
 * matching materials and meshes on the showroom models. Start fills these from the saved choices
 * and shows them all. After that, the colour and wheel-set methods go through PreviewColour and
 * PreviewRimSet, which change the car in carSelected and save the choice if that car owns the
 * item. They also leave a one-based selection that CustomizeBuy reads when the player buys.
 */
#include "customize/CustomizeManager.h"

#include <string>

#include "platform/prefs/PrefStore.h"
#include "state/SavedKeys.h"

namespace customize {

namespace {

// Row i is car index i + 1.
// clang-format off
constexpr std::array<ShowroomSlots, state::kCarCount> kSlots{{
    {17, 28}, {22, 84}, {23, 88}, {24, 92}, { 3,  8}, {25, 96}, {26, 100}, {27, 104}, {20, 80}, {21, 76},
    { 2,  4}, {19, 72}, {18, 68}, { 4, 12}, { 5, 32}, { 6, 36}, { 7,  40}, { 8,  44}, { 9, 48}, {10, 52},
    {11, 56}, {12, 60}, {13, 24}, {14, 64}, {15, 20}, {16, 16},
}};
// clang-format on

std::size_t At(int i) { return static_cast<std::size_t>(i); }

bool ColourInRange(std::int32_t c) { return c >= 0 && c < state::kColourCount; }
bool RimInRange(std::int32_t r) { return r >= 0 && r < state::kRimSetCount; }

}  // namespace

// Gives null for an index outside the table, which the preview methods use as their test for a
// valid car. SlotsOf(5) is {3, 8}: body slot 3 and wheels 8 to 11.
const ShowroomSlots* SlotsOf(int carIndex) {
  if (carIndex < 1 || carIndex > state::kCarCount) return nullptr;
  return &kSlots[At(carIndex - 1)];
}

void CustomizeManager::Start() {
  UpdateCarSelected();
  // These two models have no car index, so the loop below does not reach them and their keys are
  // read by name.
  chosenColor[kAudiBodySlot] = prefs().GetInt(state::keys::chosenColorAudi);
  chosenColor[kMercBodySlot] = prefs().GetInt(state::keys::chosenColorMerc);
  chosenRim[kAudiFirstWheelSlot / 4] = prefs().GetInt(state::keys::chosenRimAudi);
  for (int car = 1; car <= state::kCarCount; ++car) {
    const ShowroomSlots& slots = *SlotsOf(car);
    chosenColor[At(slots.body)] = prefs().GetInt(state::ChosenColorKey(car));
    // Each first wheel in the table is a multiple of 4, so dividing gives the group: car 1 starts
    // at wheel 28 and uses group 7.
    chosenRim[At(slots.firstWheel / 4)] = prefs().GetInt(state::ChosenRimKey(car));
  }
  // A stored value the game never writes is not an index: that model keeps its authored look.
  for (int s = 0; s < kBodySlotCount; ++s)
    bodyPaint_[At(s)] = ColourInRange(chosenColor[At(s)]) ? chosenColor[At(s)] : kKeep;
  for (int g = 0; g < kWheelGroupCount; ++g) groupRim_[At(g)] = RimInRange(chosenRim[At(g)]) ? chosenRim[At(g)] : kKeep;
  // Must be set before ShowSlots, which returns at once while it is false.
  started_ = true;
  ShowSlots();
}

void CustomizeManager::UpdateCarSelected() { carSelected = prefs().GetInt(state::keys::carSelected); }

void CustomizeManager::ShowSlots() {
  if (!started_) return;
  for (int s = 0; s < kBodySlotCount; ++s) ShowBody(s);
  for (int g = 0; g < kWheelGroupCount; ++g) ShowWheelGroup(g);
}

void CustomizeManager::ShowBody(int slot) {
  const int paint = bodyPaint_[At(slot)];
  platform::render::MeshRenderer* renderer = rendererCarBody[At(slot)].get();
  // The kKeep test stands first so that the marker is not used as an index.
  if (paint == kKeep || renderer == nullptr || At(paint) >= carBodyMat.size()) return;
  // The renderer is handed another library paint; the paint it held stays as it is for every other car.
  if (renderer->materials.empty()) {
    renderer->materials.push_back(carBodyMat[At(paint)]);
  } else {
    renderer->materials[0] = carBodyMat[At(paint)];
  }
}

void CustomizeManager::ShowWheelGroup(int group) {
  const int rim = groupRim_[At(group)];
  if (rim == kKeep || At(rim) >= rimSetArray.size()) return;
  // Group 7 covers wheels 28 to 31; a missing wheel is skipped and the others still change.
  for (int w = group * 4; w < group * 4 + 4; ++w)
    if (platform::render::MeshRenderer* wheel = wheelMeshFilter[At(w)].get()) wheel->mesh = rimSetArray[At(rim)];
}

// Expects a colour number from 0 to 7, since it indexes the ownership row without a check. The
// selection is recorded even when no valid car is on show.
void CustomizeManager::PreviewColour(int colourNumber) {
  colorSelected = colourNumber + 1;
  const ShowroomSlots* slots = SlotsOf(carSelected);
  if (slots == nullptr) return;
  std::int32_t& owned = isColorSold[At(carSelected - 1)][At(colourNumber)];
  // Read from the store at each preview, because CustomizeBuy records a purchase there and in its
  // own copy, not in this array.
  owned = prefs().GetInt(state::ColorSoldKey(carSelected, colourNumber));
  bodyPaint_[At(slots->body)] = colourNumber;
  ShowBody(slots->body);
  // An owned colour becomes the saved choice at once. One not owned is just shown, and the saved
  // choice stays until it is bought.
  if (owned == 1) prefs().SetInt(state::ChosenColorKey(carSelected), colourNumber);
}

void CustomizeManager::PreviewRimSet(int rimSet) {
  // Rim sets arrive counted from 1 and are kept that way: WheelSet04 leaves rimSelected at 4 and
  // uses rim number 3 for the mesh and the keys.
  rimSelected = rimSet;
  const ShowroomSlots* slots = SlotsOf(carSelected);
  if (slots == nullptr) return;
  const int rimNumber = rimSet - 1;
  groupRim_[At(slots->firstWheel / 4)] = rimNumber;
  ShowWheelGroup(slots->firstWheel / 4);
  std::int32_t& owned = isRimSold[At(carSelected - 1)][At(rimNumber)];
  owned = prefs().GetInt(state::RimSoldKey(carSelected, rimNumber));
  if (owned == 1) prefs().SetInt(state::ChosenRimKey(carSelected), rimNumber);
}

// These numbers index carBodyMat and are part of the saved keys, so changing one would give
// existing saves another colour.
void CustomizeManager::Blue() { PreviewColour(0); }
void CustomizeManager::Green() { PreviewColour(1); }
void CustomizeManager::Red() { PreviewColour(2); }
void CustomizeManager::Yellow() { PreviewColour(3); }
void CustomizeManager::Black() { PreviewColour(4); }
void CustomizeManager::White() { PreviewColour(5); }
void CustomizeManager::Orange() { PreviewColour(6); }
void CustomizeManager::Gray() { PreviewColour(7); }
void CustomizeManager::WheelSet01() { PreviewRimSet(1); }
void CustomizeManager::WheelSet02() { PreviewRimSet(2); }
void CustomizeManager::WheelSet03() { PreviewRimSet(3); }
void CustomizeManager::WheelSet04() { PreviewRimSet(4); }
void CustomizeManager::WheelSet05() { PreviewRimSet(5); }
void CustomizeManager::WheelSet06() { PreviewRimSet(6); }

}  // namespace customize
