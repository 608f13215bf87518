// MAIN_MENU, MAIN_MENU_POP and SUB_MENU: a menu bar, a popup menu and menu
// items, linked together with PARENT.
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "host/Runtime.h"
#include "objects/EventSinks.h"
#include "objects/ObjectRegistry.h"
#include "objects/ObjectStatements.h"

namespace mvx {

namespace {

// The window of the command target (0 or a FORM); null once error is reported.
QWidget* Menu_Window(Runtime& rt, Error error) {
  const int target = rt.Select.Command_Target;
  // Target 0 is accepted without asking its kind.
  if (target != 0 && Objects().Kind_Of(target) != kForm)
    return Report_Runtime_Error(rt, error), nullptr;
  return Objects().Widget_Of(target);
}

// Scans every registry slot; a record is live only when its Number equals its slot. Keeps each
// window to one MAIN_MENU and one MAIN_MENU_POP.
bool Menu_Already_There(int kind, int parent) {
  const Object_Registry& registry = Objects();
  for (int m = 1; m <= registry.Capacity(); ++m) {
    const Object_Record& r = registry.Records[static_cast<std::size_t>(m)];
    if (r.Number == m && r.Kind == kind && r.Parent == parent) return true;
  }
  return false;
}

void Main_Menu(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  QWidget* window = Menu_Window(rt, Error::Not_On_Command_Target);
  if (window == nullptr) return;
  // A second menu bar on the same target reports One_Main_Menu_Per_Form, and the number stays
  // unregistered.
  if (Menu_Already_There(kMainMenu, rt.Select.Command_Target))
    return void(Report_Runtime_Error(rt, Error::One_Main_Menu_Per_Form));
  auto* bar = new QMenuBar(window);
  // Handed to the window's layout, the bar sits above the client area; a window with no layout
  // keeps it only as a child widget.
  if (window->layout() != nullptr) window->layout()->setMenuBar(bar);
  Register_Object(rt, n, kMainMenu, bar, rt.Select.Command_Target);
}

void Main_Menu_Pop(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  QWidget* window = Menu_Window(rt, Error::Not_On_Command_Target);
  if (window == nullptr) return;
  if (Menu_Already_There(kMainMenuPop, rt.Select.Command_Target))
    return void(Report_Runtime_Error(rt, Error::One_Main_Menu_Per_Form));
  auto* menu = new QMenu(window);
  // Only the main window wires the right click here; on a FORM the popup is created and registered
  // without a connection.
  if (rt.Select.Command_Target == 0) {
    // The main window shows it on a right click.
    QWidget* client = Objects().Client_Of(0);
    client->setContextMenuPolicy(Qt::CustomContextMenu);
    // With menu as the context object, the connection ends when the menu is destroyed; mapToGlobal
    // turns the click point into the screen position popup needs.
    QObject::connect(client, &QWidget::customContextMenuRequested, menu,
                     [menu, client](const QPoint& at) { menu->popup(client->mapToGlobal(at)); });
  }
  Register_Object(rt, n, kMainMenuPop, menu, rt.Select.Command_Target);
}

void Sub_Menu(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  QWidget* window = Menu_Window(rt, Error::Not_For_This_Object);
  if (window == nullptr) return;
  auto* item = new QAction(window);
  // Whether the item starts hidden is set by the registry's Create_Visible flag.
  if (!Objects().Create_Visible) item->setVisible(false);
  // Triggering the item reports a click through Sinks().Click, passing the action itself.
  QObject::connect(item, &QAction::triggered, item, [item] { Sinks().Click(item); });
  // Until PARENT links it, the item belongs to no menu.
  Register_Object(rt, n, kSubMenu, item, -1);
}

constexpr Statement_Binding kBindings[] = {
    {"MAIN_MENU", Main_Menu},
    {"MAIN_MENU_POP", Main_Menu_Pop},
    {"SUB_MENU", Sub_Menu},
};

}  // namespace

// PARENT of a SUB_MENU: appended to a menu bar, a popup menu or the
// sub-items of another item.
void Link_Menu_Item(int item_number, int menu_number) {
  // Does nothing when either record has no control or the item's control is not an action.
  auto* item = qobject_cast<QAction*>(Objects().Record(item_number).Control.data());
  QObject* menu = Objects().Record(menu_number).Control.data();
  if (item == nullptr || menu == nullptr) return;
  // The kind of the menu's control decides the link: a bar or a popup takes the action directly,
  // while another item gets a submenu built on first use and the action added to it.
  if (auto* bar = qobject_cast<QMenuBar*>(menu)) {
    bar->addAction(item);
  } else if (auto* popup = qobject_cast<QMenu*>(menu)) {
    popup->addAction(item);
  } else if (auto* owner = qobject_cast<QAction*>(menu)) {
    if (owner->menu() == nullptr)
      owner->setMenu(new QMenu(qobject_cast<QWidget*>(owner->parent())));
    owner->menu()->addAction(item);
  }
}

// Only a link to another menu item is undone here: the action leaves that item's submenu, and
// nothing happens when menu_number is not an item or has no submenu.
void Unlink_Menu_Item(int item_number, int menu_number) {
  auto* item = qobject_cast<QAction*>(Objects().Record(item_number).Control.data());
  auto* owner = qobject_cast<QAction*>(Objects().Record(menu_number).Control.data());
  if (item != nullptr && owner != nullptr && owner->menu() != nullptr)
    owner->menu()->removeAction(item);
}

// Hands out the three menu statements under the family name "menus".
Statement_Family Menu_Statements() {
  return {"menus", kBindings};
}

}  // namespace mvx
