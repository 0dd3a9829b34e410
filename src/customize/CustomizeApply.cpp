/*
 * At start, turns the names of the car's objects into a stored colour number and a stored rim
 * number, then hangs the matching material and mesh on its renderers. The colour is looked up by
 * the body's name and then by the inner body's, both into chosenColor, so a match on the inner
 * body has the last word. The rim number comes from the first wheel's name and is applied to up to
 * four wheels. Both numbers are range-checked before they index their lists, and nothing is
 * written back to the store.
 */
#include "customize/CustomizeApply.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "state/Families.h"
#include "state/SavedKeys.h"

namespace customize {

namespace {

// The object names of a model and the keys it reads: its car's chosen keys, or (car 0) the two keys
// given.
struct NamedModel {
  // Compared whole with the object's name, so a name that merely starts the same does not match.
  std::string_view body;
  std::string_view interior;
  std::string_view frontLeftWheel;  // empty: the row names no wheel
  // 0 marks a row that brings its own keys in the last two columns; any other index has its keys
  // built from the number, which is why those rows leave the columns empty.
  int carIndex;
  std::string_view colourKey;
  // Empty in the second row, which is harmless because that row names no wheel and so its rim key
  // is not looked up.
  std::string_view rimKey;
};

// Every name is matched in row order and every match reads its key, so a later row wins. The two
// models no car index reaches come first: "AudiRS6FL" is then read as `chosenRimAudi` and again as
// car 2's own key, which stays.
// clang-format off
constexpr std::array<NamedModel, 28> kNamedModels{{
    {"audiRS6Body",            "audiRS6BodyInterior",            "AudiRS6FL",            0, state::keys::chosenColorAudi, state::keys::chosenRimAudi},
    {"mercCclassBody",         "mercCclassBodyInterior",         "",                     0, state::keys::chosenColorMerc, ""},
    {"Abarth500Body",          "Abarth500BodyInterior",          "Abarth500FL",          1,  "", ""},
    {"AudiRS62019Body",        "AudiRS62019BodyInterior",        "AudiRS6FL",            2,  "", ""},
    {"DodgeChallengerBody",    "DodgeChallengerBodyInterior",    "DodgeChallengerFL",    3,  "", ""},
    {"BmwX6MBody",             "BmwX6MBodyInterior",             "BmwX6FL",              4,  "", ""},
    {"AudiQ7Body",             "AudiQ7BodyInterior",             "AudiQ7FL",             5,  "", ""},
    {"Ferrari458SpecialeBody", "Ferrari458SpecialeBodyInterior", "Ferrari458SpecialeFL", 6,  "", ""},
    {"FordMustangGTBody",      "FordMustangGTBodyInterior",      "FordMustangGTFL",      7,  "", ""},
    {"AudiQ8Body",             "AudiQ8BodyInterior",             "AudiQ8FL",             8,  "", ""},
    {"MercEClassBody",         "MercEClassBodyInterior",         "MercedesEClassFL",     9,  "", ""},
    {"AudiS3Body",             "AudiS3BodyInterior",             "AudiS3FL",             10, "", ""},
    {"mercGLEBody",            "mercGLEBodyInterior",            "MercGLEFL",            11, "", ""},
    {"BmwI8Body",              "BmwI8BodyInterior",              "BmwI8FL",              12, "", ""},
    {"TeslaModelXBody",        "TeslaModelXBodyInterior",        "TeslaModelXFL",        13, "", ""},
    {"GolfGTIBody",            "GolfGTIBodyInterior",            "GolfGTIFL",            14, "", ""},
    {"VClassBody",             "VClassBodyInterior",             "MercedesVitoFL",       15, "", ""},
    {"AMGGT63SBody",           "AMGGT63SBodyInterior",           "GT63SFL",              16, "", ""},
    {"AClassBody",             "AClassBodyInterior",             "MercedesAClassFL",     17, "", ""},
    {"AudiRS5Body",            "AudiRS5BodyInterior",            "AudiRS5FL",            18, "", ""},
    {"LamborghiniHuracanBody", "LamborghiniHuracanBodyInterior", "LamborghiniHuracanFL", 19, "", ""},
    {"AudiR8Body",             "AudiR8BodyInterior",             "AudiR8FL",             20, "", ""},
    {"AmgGTRBody",             "AmgGTRBodyInterior",             "AMGGTRFL",             21, "", ""},
    {"LamborghiniUrusBody",    "LamborghiniUrusBodyInterior",    "LamborghiniUrusFL",    22, "", ""},
    {"PorscheMacanBody",       "PorscheMacanBodyInterior",       "MacanFL",              23, "", ""},
    {"TeslaModelSBody",        "TeslaModelSBodyInterior",        "TeslaModelSFL",        24, "", ""},
    {"M8Body",                 "M8BodyInterior",                 "BmwM8FL",              25, "", ""},
    {"BmwX4Body",              "BmwX4BodyInterior",              "BmwX4FL",              26, "", ""},
}};
// clang-format on

std::string ColourKeyOf(const NamedModel& row) {
  // The row for "BmwX6MBody" has index 4 and yields state::ChosenColorKey(4); the row for
  // "mercCclassBody" has index 0 and yields its own colourKey.
  return row.carIndex != 0 ? state::ChosenColorKey(row.carIndex) : std::string(row.colourKey);
}
std::string RimKeyOf(const NamedModel& row) {
  return row.carIndex != 0 ? state::ChosenRimKey(row.carIndex) : std::string(row.rimKey);
}

// The name of the object the first renderer of `list` sits on; null when there is none.
const std::string* FirstName(const std::vector<platform::Ref<platform::render::MeshRenderer>>& list) {
  // Both an empty list and an empty first entry count as no name, and Start then skips that
  // lookup. The result points at the object's own string rather than a copy, so use it at once and
  // do not keep it.
  if (list.empty() || !list.front()) return nullptr;
  return &list.front()->object().name();
}

void Paint(const std::vector<platform::Ref<platform::render::MeshRenderer>>& list,
           const platform::render::MaterialRef& paint) {
  // Reduces an empty list and an empty first entry to the same null, so a car without an inner
  // body can still have its body painted.
  platform::render::MeshRenderer* renderer = list.empty() ? nullptr : list.front().get();
  if (renderer == nullptr) return;
  // A renderer without materials gets its first one here. Otherwise just slot 0 is swapped, so
  // further materials on the same renderer stay as they are.
  if (renderer->materials.empty()) {
    renderer->materials.push_back(paint);
  } else {
    renderer->materials[0] = paint;
  }
}

}  // namespace

// The lookups must come before the range checks, since they fill the numbers being checked. With
// no match a number keeps the value it had, 0 by default, which is itself a valid entry and is
// applied.
void CustomizeApply::Start() {
  if (const std::string* name = FirstName(rendererCarBody))
    for (const NamedModel& row : kNamedModels)
      if (*name == row.body) chosenColor = prefs().GetInt(ColourKeyOf(row));
  // Runs after the body lookup and overwrites its result. If the two names belonged to different
  // rows, the inner body's key would decide the colour of both parts.
  if (const std::string* name = FirstName(rendererCarBodyInterior))
    for (const NamedModel& row : kNamedModels)
      if (*name == row.interior) chosenColor = prefs().GetInt(ColourKeyOf(row));
  // The number must fit both the game's colour count and this car's own list, which may be
  // shorter. With five materials in carBodyMat, a stored 6 passes the count of eight but fails the
  // size test, and the car keeps its look. The test for negatives comes before the cast to an
  // unsigned index.
  if (chosenColor >= 0 && chosenColor < state::kColourCount &&
      static_cast<std::size_t>(chosenColor) < carBodyMat.size()) {
    const platform::render::MaterialRef& paint = carBodyMat[static_cast<std::size_t>(chosenColor)];
    Paint(rendererCarBody, paint);
    Paint(rendererCarBodyInterior, paint);
  }

  // The test for an empty wheel name keeps a wheel object with an empty name from matching the row
  // that names none.
  if (const std::string* name = FirstName(wheelMeshFilter))
    for (const NamedModel& row : kNamedModels)
      if (!row.frontLeftWheel.empty() && *name == row.frontLeftWheel) chosenRim = prefs().GetInt(RimKeyOf(row));
  if (chosenRim >= 0 && chosenRim < state::kRimSetCount && static_cast<std::size_t>(chosenRim) < rimSetArray.size()) {
    // Stops at four wheels or at the end of a shorter list, and passes over empty entries. The
    // mesh alone is replaced, so each wheel keeps its materials.
    for (std::size_t w = 0; w < 4 && w < wheelMeshFilter.size(); ++w)
      if (wheelMeshFilter[w]) wheelMeshFilter[w]->mesh = rimSetArray[static_cast<std::size_t>(chosenRim)];
  }
}

}  // namespace customize
