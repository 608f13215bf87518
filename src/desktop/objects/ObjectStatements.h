// The windowed-object statement families, bound at desktop start-up.
#pragma once

#include "interpreter/StatementDispatch.h"

namespace mvx {

Statement_Family Registry_Statements();
Statement_Family Creation_Statements();
Statement_Family Event_Statements();
Statement_Family Geometry_Statements();
Statement_Family Text_Statements();
Statement_Family Window_Statements();
Statement_Family Appearance_Statements();
Statement_Family List_Statements();
Statement_Family Menu_Statements();
void Link_Menu_Item(int item_number, int menu_number);
void Unlink_Menu_Item(int item_number, int menu_number);
Statement_Family Drawing_Statements();
Statement_Family Text_Target_Statements();
void Register_Drawing_Functions();
Statement_Family File_Object_Statements();
Statement_Family Grid_Statements();
void Register_Query_Functions();
Statement_Family Value_Statements();
Statement_Family Synedit_Statements();
void Register_Object_Functions();

// Their functions, the registry and its reset at every run start (the
// statement families are bound from desktop/DesktopFamilies.cpp).
void Install_Object_Families(struct Runtime& rt, class QWidget* main_window);

}  // namespace mvx
