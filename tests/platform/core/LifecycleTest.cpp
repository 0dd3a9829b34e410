/*
 * Pins down when the engine calls a behaviour's lifecycle methods and what happens to objects that
 * are created, switched or destroyed along the way. Recorder behaviours write each call into one
 * journal, and tests compare stretches of it with the exact order expected. Waking happens at once
 * when an object becomes active, while Start, the updates and the destroys belong to a frame. The
 * last tests cover lookups and prefabs, which depend on the same active state and waking rules.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "support/EngineFixture.h"

namespace {

using platform::Behaviour;
using platform::Ref;
using platform::SceneObject;
using platform::TimedSequence;

using Journal = std::vector<std::string>;

// Writes every lifecycle call into a shared journal; hooks let a test act from inside a callback.
class Recorder : public Behaviour {
 public:
  Recorder(Journal* j, std::string name) : journal(j), id(std::move(name)) {}
  Journal* journal;
  std::string id;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onUpdate;

  void Note(const std::string& what) { journal->push_back(id + "." + what); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    // The hook runs after the note, so whatever it sets off appears in the journal behind this
    // behaviour's own entry.
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// A base of its own, so the journal is made before the engine and outlives it: the engine's scenes
// still write OnDisable and OnDestroy into it while they are torn down.
struct JournalHolder {
  Journal journal;
};

class LifecycleTest : public JournalHolder, public testsupport::EngineTest {
 protected:
  Recorder& Add(SceneObject& object, std::string id) { return object.AddComponent<Recorder>(&journal, std::move(id)); }
  // Returns the journal and leaves it empty, so each comparison lists only the calls since the
  // last one.
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, FrameOrderWithObjectsCreatedAndDestroyedDuringUpdate) {
  Ref<Recorder> b;
  Ref<Recorder> c;
  {
    // While this guard lives, new objects stay asleep. It ends with the block, and a and b then
    // wake in the order they were made, with their hooks already in place.
    auto authoring = scene().BeginAuthoring();
    Recorder& a = Add(scene().CreateObject("A"), "a");
    b = Add(scene().CreateObject("B"), "b");
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the scene is being authored";

    a.onStart = [&](Recorder& self) {
      self.StartSequence(TimedSequence().WaitFrame().Then([&] { self.Note("seq"); }));
    };
    a.onUpdate = [&](Recorder& self) {
      // The hook runs on every update, but objects may be created and destroyed only in the first
      // frame.
      if (engine.time().frameCount() != 1) return;
      c = Add(scene().CreateObject("C"), "c");  // wakes at once, starts next frame
      self.Destroy(b->object());
      EXPECT_TRUE(b) << "a destroy waits for the end of the frame";
    };
  }
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

  engine.RunFrames(1);
  // Destroyed during a's update, b still gets its own Update and LateUpdate before it goes. The
  // new c wakes in the middle of a's update but gets neither Start nor Update in this frame.
  EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.Update", "c.Awake", "c.OnEnable", "b.Update", "a.LateUpdate",
                             "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(b) << "the Ref reads empty once the object is gone";
  EXPECT_EQ(scene().Find("B"), nullptr);

  engine.RunFrames(1);
  // c starts before anyone updates. The sequence begun in a's Start waited one frame and resumes
  // between the updates and the late updates.
  EXPECT_EQ(Take(), (Journal{"c.Start", "a.Update", "c.Update", "a.seq", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledBehaviours) {
  auto& parent = scene().CreateObject("Parent");
  // The parent is switched off first, so the child is inactive from its creation although its own
  // flag stays on.
  parent.SetActive(false);
  auto& child = scene().CreateObject("Child", &parent);
  Recorder& hidden = Add(child, "hidden");
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  auto& other = scene().CreateObject("Other");
  Recorder& disabled = Add(other, "off");
  // The object is active, so Awake and OnEnable have already run inside Add, and disabling adds
  // only OnDisable.
  disabled.SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(Take(), (Journal{"off.Awake", "off.OnEnable", "off.OnDisable"}))
      << "an inactive object's behaviour does not wake; a disabled one wakes but gets no frames";

  parent.SetActive(true);
  disabled.SetEnabled(true);
  engine.RunFrames(1);
  // The first three entries come from the two switches above, before the frame runs. The behaviour
  // that was only disabled is not woken a second time, but its Start had been held back and runs
  // now.
  EXPECT_EQ(Take(), (Journal{"hidden.Awake", "hidden.OnEnable", "off.OnEnable", "hidden.Start", "off.Start",
                             "hidden.Update", "off.Update", "hidden.LateUpdate", "off.LateUpdate"}));

  parent.SetActive(false);
  parent.SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"hidden.OnDisable", "hidden.OnEnable", "hidden.Update", "off.Update", "hidden.LateUpdate",
                             "off.LateUpdate"}))
      << "Start runs once, however often the object is switched";
  EXPECT_TRUE(hidden.isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndComponentsGoAlone) {
  auto& root = scene().CreateObject("Root");
  auto& leaf = scene().CreateObject("Leaf", &root);
  Ref<Recorder> onRoot = Add(root, "root");
  Ref<Recorder> onLeaf = Add(leaf, "leaf");
  auto& keep = scene().CreateObject("Keep");
  Ref<Recorder> removable = Add(keep, "removable");
  // Lets everything wake and start first, and the Take below throws those entries away, so that
  // only the teardown is counted.
  engine.RunFrames(1);
  Take();

  // Destroying a component leaves its object in place: Keep survives with no components.
  scene().Destroy(*removable);
  scene().Destroy(root);
  scene().Destroy(leaf);  // listed twice through its parent: destroyed once
  engine.RunFrames(1);
  Journal j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "leaf.OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "root.OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "removable.OnDestroy"), 1);
  EXPECT_FALSE(onRoot);
  EXPECT_FALSE(onLeaf);
  EXPECT_FALSE(removable);
  // An assertion that ends the test, because the next line reads the first element.
  ASSERT_EQ(scene().objects().size(), 1u);
  EXPECT_EQ(scene().objects()[0]->name(), "Keep");
  EXPECT_TRUE(keep.components().empty());
  EXPECT_EQ(scene().behaviourCount(), 0u);
}

TEST_F(LifecycleTest, LookupsSkipInactiveObjectsExceptTheInactiveLookup) {
  auto& car = scene().CreateObject("RayFL");
  car.SetTag("Player2");
  auto& second = scene().CreateObject("Other");
  second.SetTag("Player2");
  auto& panel = scene().CreateObject("Panel");
  auto& label = scene().CreateObject("Label", &panel);
  label.SetTag("Player2");
  // The label carries the tag and is active itself, but goes inactive with its parent, so tag
  // lookups must pass it over.
  panel.SetActive(false);

  EXPECT_EQ(engine.Find("RayFL"), &car);
  EXPECT_EQ(engine.FindWithTag("Player2"), &car) << "the first in creation order";
  EXPECT_EQ(engine.FindAllWithTag("Player2"), (std::vector<SceneObject*>{&car, &second}));
  EXPECT_EQ(engine.Find("Panel"), nullptr);
  EXPECT_EQ(engine.Find("Label"), nullptr) << "inactive through its parent";
  EXPECT_EQ(scene().FindIncludingInactive("Label"), &label);
  // FindChild reaches the label even though the panel it searches is inactive, unlike the engine's
  // lookups.
  EXPECT_EQ(panel.FindChild("Label"), &label);
  EXPECT_EQ(engine.Find("rayfl"), nullptr) << "names are case-sensitive";
}

TEST_F(LifecycleTest, PrefabComponentsWakeAfterTheirFieldsAreSet) {
  // A field set after AddComponent must be visible in Awake, as an authored prefab's fields are.
  struct Reads : Behaviour {
    int field = 0;
    // The -1 tells a missing Awake from one that ran too early, which would have seen 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = field; }
  };
  platform::Prefab prefab{"Thing", [](platform::Scene& s) -> SceneObject& {
                            auto& root = s.CreateObject("Thing");
                            root.AddComponent<Reads>().field = 7;
                            return root;
                          }};
  // Instantiate holds back waking until the builder has returned, so the 7 assigned after
  // AddComponent is already there when Awake reads it.
  SceneObject& made = scene().Instantiate(prefab);
  EXPECT_EQ(made.GetComponent<Reads>()->seenInAwake, 7);
}

}  // namespace
