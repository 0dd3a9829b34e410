#pragma once
// ui::CloneUiObject: a copy of a UI object and everything below it, placed under `parent` as its
// last child: names, tags, layers, active flags, local transforms, and the RectTransform, Image and
// Text components with their fields (a control's tint is not copied; it is the control's). Other
// components are left out, and the log says so once per copy. For UI built from a template at run
// time (a dial's scale labels). Depends on core and the ui components.

namespace platform {
class SceneObject;
}

namespace platform::ui {

SceneObject& CloneUiObject(const SceneObject& source, SceneObject& parent);

}  // namespace platform::ui
