// COMMAND_TARGET_IS, PARENT, DELETE, DELETE_ALL, CREATE_SHOW, CREATE_HIDE.
#include <QTabWidget>
#include <QWidget>

#include "host/Runtime.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"
#include "objects/StatementFrame.h"

namespace mvx {

namespace {

// Checks the number, then the kind: 0 (the main form) and container kinds are accepted, and any
// other kind gives an error. The chosen number is stored as the command target, which Create_Scene
// and the SYNEDIT creator pass to Register_Object for each new object.
void Command_Target_Is(Runtime& rt) {
  int n = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  if (n != 0 && !Is_Container_Kind(Objects().Kind_Of(n)))
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  rt.Select.Command_Target = n;
}

// The rule table for PARENT: for example, a kTab may only go into a kContainerTab, and a kSubMenu
// only into a menu. Kinds not listed go into a form, container, panel or tab. Object 0 reaches
// this as kForm0.
bool Accepts_As_Parent(int kind, int parent_kind) {
  // True when parent_kind is one of the listed kinds.
  const auto any = [&](std::initializer_list<int> kinds) {
    for (int k : kinds) {
      if (k == parent_kind) return true;
    }
    return false;
  };
  switch (kind) {
    case kSubMenu:
      return any({kMainMenu, kSubMenu, kMainMenuPop});
    case kSound:
      return any({kForm0, kForm});
    case kOption:
      return any({kForm0, kForm, kContainer, kPanel, kContainerOption, kTab});
    case kContainerTab:
      return any({kForm0, kForm, kContainer, kPanel});
    case kTab:
      return parent_kind == kContainerTab;
    default:
      return any({kForm0, kForm, kContainer, kPanel, kTab});
  }
}

// Whether n is p or one of p's containers: moving n into p would then make
// the tree of windows a loop.
bool Is_Ancestor_Or_Self(int n, int p) {
  // Walks up the Parent links from p until it meets n, reaches 0 or reaches a record that no
  // longer exists. The step limit bounds the walk by the table size, so a loop already in the
  // table cannot hang it. Example: when 7's parent is 3, PARENT 3, 7 finds 3 on the second step.
  for (int step = 0; p > 0 && step <= kMaxObjectNumber; ++step) {
    if (p == n) return true;
    if (!Objects().Exists(p)) return false;
    p = Objects().Record(p).Parent;
  }
  return p == n;
}

// The order of the tests sets which error a faulty statement reports: first the object number,
// then the refused kinds, then the parent number, then the loop test, then the kind table.
void Parent(Runtime& rt) {
  int n = 0, p = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  const int kind = Objects().Kind_Of(n);
  if (n == 0 || kind == kForm || kind == kMainMenu || kind == kOpenDialog || kind == kSaveDialog ||
      kind == kDList) {
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  }
  if (!Check_Object_Number(rt, rt.Host.Parameter[2], p)) return;
  if (Is_Ancestor_Or_Self(n, p)) return void(Report_Runtime_Error(rt, Error::Own_Father));
  // These kinds end silently after the loop test, with no error and with their recorded Parent
  // unchanged.
  if (kind == kTimer || kind == kMainMenuPop || kind == kOpenDialogPic || kind == kSaveDialogPic ||
      kind == kSerial || kind == kImage) {
    return;
  }
  // Object 0 has no kind of its own here, so it is judged as kForm0.
  const int parent_kind = p == 0 ? kForm0 : Objects().Kind_Of(p);
  if (!Accepts_As_Parent(kind, parent_kind))
    return void(Report_Runtime_Error(rt, Error::Cannot_Link));
  // A submenu is a menu item, not a widget, so Link_Menu_Item moves it and only the record is
  // updated here.
  if (kind == kSubMenu) {
    Link_Menu_Item(n, p);
    Objects().Record(n).Parent = p;
    return;
  }
  QWidget* widget = Objects().Widget_Of(n);
  // A tab goes into the tab widget itself; every other kind goes into the client area of its
  // parent.
  QWidget* container = kind == kTab ? Objects().Widget_Of(p) : Objects().Client_Of(p);
  if (widget != nullptr && container != nullptr) {
    if (kind == kTab) {
      // The page takes its title from the window title, which CAPTION keeps up to date for tabs.
      // If the container is not a QTabWidget, nothing moves, but the record still changes.
      if (auto* pages = qobject_cast<QTabWidget*>(container))
        pages->addTab(widget, widget->windowTitle());
    } else {
      // setParent hides the widget, so its visibility is read first and restored afterwards.
      const bool visible = widget->isVisibleTo(widget->parentWidget());
      widget->setParent(container);
      widget->setVisible(visible);
    }
  }
  Objects().Record(n).Parent = p;
}

// Existence is tested separately after the form 0 test, so each case reports its own error. The
// current 2D, command and print targets are refused, so that no selection is left pointing at a
// deleted object.
void Delete(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  if (n == 0) return void(Report_Runtime_Error(rt, Error::Form0_Not_Deletable));
  if (!Objects().Exists(n)) return void(Report_Runtime_Error(rt, Error::Object_Not_Created));
  if (n == rt.Select.Target_2D)
    return void(Report_Runtime_Error(rt, Error::Target_2D_Not_Deletable));
  if (n == rt.Select.Command_Target)
    return void(Report_Runtime_Error(rt, Error::Command_Target_Not_Deletable));
  if (n == rt.Select.Print_Target)
    return void(Report_Runtime_Error(rt, Error::Print_Target_Not_Deletable));
  Delete_Object(rt, n);
}

void Delete_All(Runtime& rt) {
  Delete_All_Objects(rt);
}
// Read by the object creators, such as SCENE2D and SYNEDIT, to set whether a new object starts
// shown.
void Create_Show(Runtime&) {
  Objects().Create_Visible = true;
}
void Create_Hide(Runtime&) {
  Objects().Create_Visible = false;
}

// Part is the SynEdit part that later appearance statements act on. Its values match the kTarget
// constants in SyneditStatements.cpp.
template <int Part>
void Synedit_Target_Is(Runtime&) {
  Objects().Synedit_Target = Part;
}

// Maps each statement name to its handler. The SYNEDIT_TARGET_IS variants are one template
// instantiated per part.
constexpr Statement_Binding kBindings[] = {
    {"COMMAND_TARGET_IS", Command_Target_Is},
    {"PARENT", Parent},
    {"DELETE", Delete},
    {"DELETE_ALL", Delete_All},
    {"CREATE_SHOW", Create_Show},
    {"CREATE_HIDE", Create_Hide},
    {"SYNEDIT_TARGET_IS_KEYWORD", Synedit_Target_Is<1>},
    {"SYNEDIT_TARGET_IS_STRING", Synedit_Target_Is<2>},
    {"SYNEDIT_TARGET_IS_COMMENT", Synedit_Target_Is<3>},
    {"SYNEDIT_TARGET_IS_GUTTER", Synedit_Target_Is<5>},
    {"SYNEDIT_TARGET_IS_OBJECT", Synedit_Target_Is<6>},
};

}  // namespace

Statement_Family Registry_Statements() {
  return {"registry", kBindings};
}

}  // namespace mvx
