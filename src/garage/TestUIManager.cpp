/*
 * Shows or hides the test objects as one group, hidden from Start on.
 */
#include "garage/TestUIManager.h"

namespace garage {

void TestUIManager::Start() { HideTestUI(); }
void TestUIManager::HideTestUI() { SetShown(false); }
void TestUIManager::ShowTestUI() { SetShown(true); }

void TestUIManager::SetShown(bool shown) {
  // The list holds pointers, so no Ref is copied; an unset part is skipped.
  for (platform::Ref<platform::SceneObject>* part : {&fps, &button1, &button2, &button3, &button4})
    if (*part) (*part)->SetActive(shown);
}

}  // namespace garage
