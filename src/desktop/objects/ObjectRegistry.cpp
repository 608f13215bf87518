#include "objects/ObjectRegistry.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

#include "host/Runtime.h"
#include "objects/ObjectStatements.h"
#include "objects/Sprites.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

// A function-local static: the registry is built on first use and every caller shares the same
// one.
Object_Registry& Objects() {
  static Object_Registry registry;
  return registry;
}

QWidget* Object_Registry::Widget_Of(int n) {
  // Object 0 answers the main window even before Reset_Registry has filled its record.
  if (n == 0) return Main_Window;
  if (!Exists(n)) return nullptr;
  return qobject_cast<QWidget*>(Record(n).Control.data());
}

QWidget* Object_Registry::Client_Of(int n) {
  // For object 0 the main client area wins, and the main window itself is the fallback when no
  // client area is set.
  if (n == 0) return Main_Client != nullptr ? Main_Client.data() : Main_Window.data();
  if (!Exists(n)) return nullptr;
  // A FORM places its children in its Client; any other kind is its own client area.
  if (Record(n).Client != nullptr) return Record(n).Client.data();
  return Widget_Of(n);
}

int Object_Registry::Object_Number_Of(const QObject* component) const {
  if (component == nullptr || Records.empty()) return -1;
  if (component == Main_Window.data()) return 0;
  // Only live slots are compared, so a freed record is never matched, and the lowest number
  // holding the component wins.
  for (int n = 1; n <= Capacity(); ++n) {
    const Object_Record& r = Records[static_cast<std::size_t>(n)];
    if (r.Number == n && r.Control.data() == component) return n;
  }
  return -1;
}

namespace {

void Grow_To(Object_Registry& registry, int n) {
  // Capacity is size minus one, so n = 40 resizes to 41 records and makes 40 the top valid number;
  // Records never shrinks here.
  if (n > registry.Capacity()) registry.Records.resize(static_cast<std::size_t>(n) + 1);
}

// Evaluates an object number; false after error 46.
bool Object_Number_Value(Runtime& rt, std::string_view text, double& value) {
  value = Evaluate_Numeric(rt, text);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Object_Number), false;
  return true;
}

}  // namespace

bool Check_New_Object_Number(Runtime& rt, std::string_view text, int& n) {
  double value = 0;
  if (!Object_Number_Value(rt, text, value)) return false;
  // Here the rounded value is range-checked, unlike Check_Object_Number.
  n = Integer_From_Real(value);
  if (n < 1 || n > kMaxObjectNumber)
    return Report_Runtime_Error(rt, Error::Object_Out_Of_Range), false;
  Object_Registry& registry = Objects();
  // Growing comes before Exists so that Exists and the later Record(n) in Register_Object index a
  // valid slot.
  Grow_To(registry, n);
  if (registry.Exists(n)) return Report_Runtime_Error(rt, Error::Object_Already_Defined), false;
  return true;
}

bool Check_Object_Number(Runtime& rt, std::string_view text, int& n) {
  double value = 0;
  if (!Object_Number_Value(rt, text, value)) return false;
  // The value before rounding is compared: 35.4 is out of a capacity of 35.
  if (!(value >= 0 && value <= Objects().Capacity()))
    return Report_Runtime_Error(rt, Error::Object_Out_Of_Range), false;
  n = Integer_From_Real(value);
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), false;
  return true;
}

QWidget* Container_For_New_Object(Runtime& rt) {
  // A target that was deleted or never made has no client, so new objects fall back to object 0's
  // client area.
  const int target = rt.Select.Command_Target;
  QWidget* widget = Objects().Client_Of(target);
  return widget != nullptr ? widget : Objects().Client_Of(0);
}

bool Register_Object(Runtime& rt, int n, int kind, QObject* control, int parent) {
  Object_Registry& registry = Objects();
  // The count is raised first and undone on overflow; in that case the component is deleted at
  // once, the error is reported with the current line and the run is stopped.
  ++registry.Live_Count;
  if (registry.Live_Count > registry.Capacity()) {
    --registry.Live_Count;
    delete control;
    const bool french = rt.Errors.Language == Message_Language::French;
    Report_Error_Text(rt,
                      french ? "(1) Plus d' OBJETS que le Nombre Autoris\xE9"
                             : "(1) More OBJECTS than Allowed Number",
                      rt.Host.Line_Text_At_Program_Counter());
    rt.Host.Stopped_Flag = true;
    return false;
  }
  // Record(n) relies on n being within capacity, which Check_New_Object_Number ensures; the slot
  // is reset to defaults so no labels or poll state of an earlier object survive.
  Object_Record& record = registry.Record(n);
  record = Object_Record{};
  record.Number = n;
  record.Kind = kind;
  record.Parent = parent;
  record.Control = control;
  ++registry.Kind_Counts[static_cast<std::size_t>(kind)];
  rt.Counts.Objects = registry.Live_Count;
  rt.Platform.Process_Pending_Messages();
  return true;
}

void Delete_Object(Runtime& rt, int n) {
  Object_Registry& registry = Objects();
  // Object 0 and free slots are ignored, so deleting an already deleted number does nothing.
  if (!registry.Exists(n) || n == 0) return;
  const int kind = registry.Kind_Of(n);
  const bool holds_children = kind == kForm || kind == kContainer || kind == kPanel ||
                              kind == kContainerOption || kind == kContainerTab || kind == kTab ||
                              kind == kMainMenu;
  if (holds_children) {
    // Children are found by scanning every slot for Parent == n and deleted recursively, so nested
    // containers are emptied depth first.
    for (int m = 1; m <= registry.Capacity(); ++m) {
      if (registry.Exists(m) && registry.Record(m).Parent == n) {
        // A MAIN_MENU deletes only its SUBMENU children; any other object naming it as Parent
        // stays.
        if (kind == kMainMenu && registry.Kind_Of(m) != kSubMenu) continue;
        Delete_Object(rt, m);
      }
    }
  } else if (kind == kSubMenu) {
    // The submenus under a deleted SUBMENU are unlinked and left with Parent -1 rather than
    // deleted.
    for (int m = 1; m <= registry.Capacity(); ++m) {
      if (registry.Exists(m) && registry.Kind_Of(m) == kSubMenu && registry.Record(m).Parent == n) {
        Unlink_Menu_Item(m, n);
        registry.Record(m).Parent = -1;
      }
    }
  }
  if (kind == kScene2D) {
    Delete_Sprites_Of(rt, n);
    // New sprites go to another playfield, never to a deleted one.
    if (rt.Select.Sprite_Target == n) {
      rt.Select.Sprite_Target = 0;
      // The lowest-numbered remaining SCENE2D becomes the sprite target, or it stays 0 when none
      // is left.
      for (int m = 1; m <= registry.Capacity() && rt.Select.Sprite_Target == 0; ++m) {
        if (m != n && registry.Exists(m) && registry.Kind_Of(m) == kScene2D)
          rt.Select.Sprite_Target = m;
      }
    }
  }
  // Hooks run while the record and its component are still intact.
  for (const auto& hook : registry.Delete_Hooks) hook(rt, n, kind);
  Object_Record& record = registry.Record(n);
  if (QObject* control = record.Control.data()) {
    // Deleted later: the component may be the sender of the event being handled.
    if (auto* widget = qobject_cast<QWidget*>(control)) widget->hide();
    if (auto* timer = qobject_cast<QTimer*>(control)) timer->stop();
    if (auto* action = qobject_cast<QAction*>(control)) action->setVisible(false);
    control->deleteLater();
  }
  // The kind and live counts drop only here, matching the increments in Register_Object.
  --registry.Kind_Counts[static_cast<std::size_t>(kind)];
  // The reset record has Number 0, which marks slot n as free for Exists.
  record = Object_Record{};
  --registry.Live_Count;
  rt.Counts.Objects = registry.Live_Count;
}

void Delete_All_Objects(Runtime& rt) {
  Object_Registry& registry = Objects();
  // The recursion may already have freed later slots; the Exists check skips them.
  for (int n = 1; n <= registry.Capacity(); ++n) {
    if (registry.Exists(n)) Delete_Object(rt, n);
  }
}

void Reset_Registry(Runtime& rt) {
  Object_Registry& registry = Objects();
  registry.Rt = &rt;
  // On the first reset Records is empty, and it gets the initial slots before the deletion pass.
  if (registry.Records.empty()) registry.Records.resize(kInitialObjectCapacity + 1);
  Delete_All_Objects(rt);
  // All growth is dropped: a run that used object 200 starts the next one with a capacity of 35
  // again.
  registry.Records.assign(kInitialObjectCapacity + 1, Object_Record{});
  Object_Record& form0 = registry.Record(0);
  form0.Kind = kForm0;
  form0.Number = 0;
  form0.Control = registry.Main_Window.data();
  // The counters are zeroed outright after the pass, whatever Delete_Object left in them.
  registry.Live_Count = 0;
  registry.Kind_Counts.fill(0);
  registry.Create_Visible = true;
  registry.Synedit_Target = 6;
  rt.Counts.Objects = 0;
}

}  // namespace mvx
