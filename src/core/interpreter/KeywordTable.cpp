/*
 * Builds, at compile time, the list of statement keywords with their parameter groups and numeric
 * command codes, plus two hash tables for finding them by name. Build_All turns the definition
 * list into Keyword_Info records, numbering each keyword by its length and its place in the list,
 * then copies codes onto aliases. Build_Slots places the ids of keywords that take parameters and
 * of exact keywords in two open-addressed tables. At run time Find_Statement_Keyword picks one of
 * the two tables by whether the statement has a blank, and the id it returns indexes the span
 * given by Keywords(). Parameter_Count_Of maps a group to the number of parameters it expects.
 */
#include "interpreter/KeywordTable.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace mvx {

namespace {

// Order matters: codes count up in list order within each keyword length, so inserting or moving
// an entry renumbers every later keyword of the same length. The comment lines mark the groups
// that Parameter_Count_Of turns into counts. A name may appear in both forms, as PRINT does with
// One and None_Exact; the two entries get different ids and codes and are found through different
// lookup tables.
constexpr Keyword_Definition kKeywordTable[] = {
    // upper
    {"DIM", Parameter_Group::Upper},
    {"DIM_LOCAL", Parameter_Group::Upper},
    {"DLL_PROCEDURE", Parameter_Group::Upper},
    {"INPUT", Parameter_Group::Upper},
    {"LABEL", Parameter_Group::Upper},
    {"NEXT", Parameter_Group::Upper},
    {"READ", Parameter_Group::Upper},
    // one
    {"2D_PEN_WIDTH", Parameter_Group::One},
    {"2D_TARGET_IS", Parameter_Group::One},
    {"3D_ACTOR", Parameter_Group::One},
    {"3D_ANIMATION_STOP", Parameter_Group::One},
    {"3D_COLLISION_AS_CUBE", Parameter_Group::One},
    {"3D_COLLISION_AS_ELLIPSOID", Parameter_Group::One},
    {"3D_COLLISION_AS_FACES", Parameter_Group::One},
    {"3D_COLLISION_AS_POINT", Parameter_Group::One},
    {"3D_COLLISION_AS_SPHERE", Parameter_Group::One},
    {"3D_DELETE", Parameter_Group::One},
    {"3D_DODECAHEDRON", Parameter_Group::One},
    {"3D_HIDE", Parameter_Group::One},
    {"3D_MESH", Parameter_Group::One},
    {"3D_PLANE", Parameter_Group::One},
    {"3D_SHOW", Parameter_Group::One},
    {"3D_SKYBOX", Parameter_Group::One},
    {"3D_TARGET_IS", Parameter_Group::One},
    {"3D_TEAPOT", Parameter_Group::One},
    {"ACTIVE", Parameter_Group::One},
    {"ALPHA", Parameter_Group::One},
    {"APPLICATION_TITLE", Parameter_Group::One},
    {"BAR_BOTH", Parameter_Group::One},
    {"BAR_HORIZONTAL", Parameter_Group::One},
    {"BAR_NONE", Parameter_Group::One},
    {"BAR_VERTICAL", Parameter_Group::One},
    {"BORDER_HIDE", Parameter_Group::One},
    {"BORDER_NORMAL", Parameter_Group::One},
    {"BORDER_SMALL", Parameter_Group::One},
    {"BUTTON", Parameter_Group::One},
    {"BUTTON_PICTURE", Parameter_Group::One},
    {"CAM_MOVE", Parameter_Group::One},
    {"CAM_PITCH", Parameter_Group::One},
    {"CAM_ROLL", Parameter_Group::One},
    {"CAM_TURN", Parameter_Group::One},
    {"CAM_X_POSITION", Parameter_Group::One},
    {"CAM_Y_POSITION", Parameter_Group::One},
    {"CAM_Z_POSITION", Parameter_Group::One},
    {"CASE", Parameter_Group::One},
    {"CHAIN", Parameter_Group::One},
    {"CHART", Parameter_Group::One},
    {"CHECK", Parameter_Group::One},
    {"CLEAR", Parameter_Group::One},
    {"CLIPBOARD_COPY", Parameter_Group::One},
    {"CLIPBOARD_CUT", Parameter_Group::One},
    {"CLIPBOARD_PASTE", Parameter_Group::One},
    {"CLIPBOARD_STRING_COPY", Parameter_Group::One},
    {"COMBO", Parameter_Group::One},
    {"COMMAND_TARGET_IS", Parameter_Group::One},
    {"CONTAINER", Parameter_Group::One},
    {"CONTAINER_OPTION", Parameter_Group::One},
    {"CONTAINER_TAB", Parameter_Group::One},
    {"CURSOR_ARROW", Parameter_Group::One},
    {"CURSOR_BEAM", Parameter_Group::One},
    {"CURSOR_CROSS", Parameter_Group::One},
    {"CURSOR_DEFAULT", Parameter_Group::One},
    {"CURSOR_HELP", Parameter_Group::One},
    {"CURSOR_HIDE", Parameter_Group::One},
    {"CURSOR_HOURGLASS", Parameter_Group::One},
    {"CURSOR_NOPARKING", Parameter_Group::One},
    {"CURSOR_POINT", Parameter_Group::One},
    {"DELETE", Parameter_Group::One},
    {"DIGIT1", Parameter_Group::One},
    {"DIR_CHANGE", Parameter_Group::One},
    {"DIR_MAKE", Parameter_Group::One},
    {"DIR_REMOVE", Parameter_Group::One},
    {"DLIST", Parameter_Group::One},
    {"DLL_ON", Parameter_Group::One},
    {"EDIT", Parameter_Group::One},
    {"EXCEL_FILE_CLOSE", Parameter_Group::One},
    {"EXCEL_FILE_NEW", Parameter_Group::One},
    {"EXCEL_FILE_TARGET_IS", Parameter_Group::One},
    {"EXCEL_SHEET_TARGET_IS", Parameter_Group::One},
    {"EXECUTE", Parameter_Group::One},
    {"EXECUTE_WAIT", Parameter_Group::One},
    {"FILEBIN_CLOSE", Parameter_Group::One},
    {"FILE_ARCHIVE", Parameter_Group::One},
    {"FILE_ARCHIVE_OFF", Parameter_Group::One},
    {"FILE_CLOSE", Parameter_Group::One},
    {"FILE_DELETE", Parameter_Group::One},
    {"FILE_HIDE", Parameter_Group::One},
    {"FILE_HIDE_OFF", Parameter_Group::One},
    {"FILE_READ_ONLY", Parameter_Group::One},
    {"FILE_READ_ONLY_OFF", Parameter_Group::One},
    {"FILE_SYSTEM", Parameter_Group::One},
    {"FILE_SYSTEM_OFF", Parameter_Group::One},
    {"FILE_VARIABLES", Parameter_Group::One},
    {"FOG_DISTANCE_MAX", Parameter_Group::One},
    {"FOG_DISTANCE_MIN", Parameter_Group::One},
    {"FONT_BOLD", Parameter_Group::One},
    {"FONT_BOLD_OFF", Parameter_Group::One},
    {"FONT_ITALIC", Parameter_Group::One},
    {"FONT_ITALIC_OFF", Parameter_Group::One},
    {"FONT_NAMES_ADD", Parameter_Group::One},
    {"FONT_NAMES_LOAD", Parameter_Group::One},
    {"FONT_STRIKE", Parameter_Group::One},
    {"FONT_STRIKE_OFF", Parameter_Group::One},
    {"FONT_UNDERLINE", Parameter_Group::One},
    {"FONT_UNDERLINE_OFF", Parameter_Group::One},
    {"FORM", Parameter_Group::One},
    {"FREE", Parameter_Group::One},
    {"FULL_SPACE", Parameter_Group::One},
    {"GOSUB", Parameter_Group::One},
    {"GOTO", Parameter_Group::One},
    {"GRID", Parameter_Group::One},
    {"GRID_COLUMN_SIZING_OFF", Parameter_Group::One},
    {"GRID_COLUMN_SIZING_ON", Parameter_Group::One},
    {"GRID_ROW_SIZING_OFF", Parameter_Group::One},
    {"GRID_ROW_SIZING_ON", Parameter_Group::One},
    {"HIDE", Parameter_Group::One},
    {"HINT_HIDE", Parameter_Group::One},
    {"HORIZONTAL", Parameter_Group::One},
    {"HVIEWER", Parameter_Group::One},
    {"IMAGE", Parameter_Group::One},
    {"INACTIVE", Parameter_Group::One},
    {"INPUT_SOURCE_IS", Parameter_Group::One},
    {"LED1", Parameter_Group::One},
    {"LIGHT_X_POSITION", Parameter_Group::One},
    {"LIGHT_Y_POSITION", Parameter_Group::One},
    {"LIGHT_Z_POSITION", Parameter_Group::One},
    {"LIST", Parameter_Group::One},
    {"MAIN_MENU", Parameter_Group::One},
    {"MAIN_MENU_POP", Parameter_Group::One},
    {"MARK_OFF", Parameter_Group::One},
    {"MARK_ON", Parameter_Group::One},
    {"MAXIMIZE", Parameter_Group::One},
    {"MEMO", Parameter_Group::One},
    {"MEMO_RICH", Parameter_Group::One},
    {"MESSAGE", Parameter_Group::One},
    {"MIDI_INSTRUMENT", Parameter_Group::One},
    {"MIDI_VOLUME", Parameter_Group::One},
    {"MINIMIZE", Parameter_Group::One},
    {"MOVIE", Parameter_Group::One},
    {"NORMAL", Parameter_Group::One},
    {"OFF_ACTIVATE", Parameter_Group::One},
    {"OFF_CHANGE", Parameter_Group::One},
    {"OFF_CLICK", Parameter_Group::One},
    {"OFF_CLOSE", Parameter_Group::One},
    {"OFF_DOUBLE_CLICK", Parameter_Group::One},
    {"OFF_KEY_DOWN", Parameter_Group::One},
    {"OFF_KEY_UP", Parameter_Group::One},
    {"OFF_MOUSE_DOWN", Parameter_Group::One},
    {"OFF_MOUSE_MOVE", Parameter_Group::One},
    {"OFF_MOUSE_UP", Parameter_Group::One},
    {"OFF_MOVE", Parameter_Group::One},
    {"OFF_RESIZE", Parameter_Group::One},
    {"OFF_SHOW", Parameter_Group::One},
    {"ON_ERROR_GOTO", Parameter_Group::One},
    {"ON_USER_EVENT", Parameter_Group::One},
    {"OPEN_DIALOG", Parameter_Group::One},
    {"OPEN_DIALOG_PIC", Parameter_Group::One},
    {"OPTION", Parameter_Group::One},
    {"PANEL", Parameter_Group::One},
    {"PAUSE", Parameter_Group::One},
    {"PICTURE", Parameter_Group::One},
    {"PICTURE_BOTTOM", Parameter_Group::One},
    {"PICTURE_LEFT", Parameter_Group::One},
    {"PICTURE_RIGHT", Parameter_Group::One},
    {"PICTURE_TOP", Parameter_Group::One},
    {"PLAY", Parameter_Group::One},
    {"PLAY_WAIT", Parameter_Group::One},
    {"POINT_OBJECT", Parameter_Group::One},
    {"POINT_X_POSITION", Parameter_Group::One},
    {"POINT_Y_POSITION", Parameter_Group::One},
    {"POINT_Z_POSITION", Parameter_Group::One},
    {"PRINT", Parameter_Group::One},
    {"PRINT_TARGET_IS", Parameter_Group::One},
    {"PRINT_X_LOCATE", Parameter_Group::One},
    {"PRINT_Y_LOCATE", Parameter_Group::One},
    {"PROGRESS_BAR", Parameter_Group::One},
    {"RESTORE_LABEL", Parameter_Group::One},
    {"RMDIR", Parameter_Group::One},
    {"SAVE_DIALOG", Parameter_Group::One},
    {"SAVE_DIALOG_PIC", Parameter_Group::One},
    {"SCENE2D", Parameter_Group::One},
    {"SCENE3D", Parameter_Group::One},
    {"SCROLL_BAR", Parameter_Group::One},
    {"SECRET_OFF", Parameter_Group::One},
    {"SECRET_ON", Parameter_Group::One},
    {"SELECT", Parameter_Group::One},
    {"SELECT_DELETE", Parameter_Group::One},
    {"SERIAL", Parameter_Group::One},
    {"SERIAL_CLOSE", Parameter_Group::One},
    {"SERIAL_OPEN", Parameter_Group::One},
    {"SET_FOCUS", Parameter_Group::One},
    {"SHAPE", Parameter_Group::One},
    {"SHAPE_CIRCLE", Parameter_Group::One},
    {"SHAPE_ELLIPSE", Parameter_Group::One},
    {"SHAPE_RECTANGLE", Parameter_Group::One},
    {"SHAPE_RECTANGLE_ROUNDED", Parameter_Group::One},
    {"SHAPE_SQUARE", Parameter_Group::One},
    {"SHAPE_SQUARE_ROUNDED", Parameter_Group::One},
    {"SHOW", Parameter_Group::One},
    {"SHOW_MODAL", Parameter_Group::One},
    {"SORT", Parameter_Group::One},
    {"SORT_OFF", Parameter_Group::One},
    {"SORT_ON", Parameter_Group::One},
    {"SOUND", Parameter_Group::One},
    {"SPIN", Parameter_Group::One},
    {"SPRITE", Parameter_Group::One},
    {"SPRITE_DELETE", Parameter_Group::One},
    {"SPRITE_HIDE", Parameter_Group::One},
    {"SPRITE_SHOW", Parameter_Group::One},
    {"SPRITE_TARGET_IS", Parameter_Group::One},
    {"STRETCH_OFF", Parameter_Group::One},
    {"STRETCH_ON", Parameter_Group::One},
    {"SUB_MENU", Parameter_Group::One},
    {"SWITCH1", Parameter_Group::One},
    {"SYNEDIT", Parameter_Group::One},
    {"TAB", Parameter_Group::One},
    {"TIMER", Parameter_Group::One},
    {"TIMER_OFF", Parameter_Group::One},
    {"TIMER_ON", Parameter_Group::One},
    {"TO_BACKGROUND", Parameter_Group::One},
    {"TO_FOREGROUND", Parameter_Group::One},
    {"TRACE_ON", Parameter_Group::One},
    {"TRACK_BAR", Parameter_Group::One},
    {"TRIGGER_CLICK", Parameter_Group::One},
    {"VERTICAL", Parameter_Group::One},
    {"WAIT", Parameter_Group::One},
    // two
    {"2D_POINT", Parameter_Group::Two},
    {"2D_POLY_FROM", Parameter_Group::Two},
    {"2D_POLY_TO", Parameter_Group::Two},
    {"3D_ANIMATION_LOOP", Parameter_Group::Two},
    {"3D_ANIMATION_PLAY", Parameter_Group::Two},
    {"3D_CHAIN", Parameter_Group::Two},
    {"3D_CHAIN_BREAK", Parameter_Group::Two},
    {"3D_CUBE", Parameter_Group::Two},
    {"3D_IMAGE_TEXTURE", Parameter_Group::Two},
    {"3D_LINE_WIDTH", Parameter_Group::Two},
    {"3D_LOAD_OBJECT", Parameter_Group::Two},
    {"3D_LOAD_TEXTURE", Parameter_Group::Two},
    {"3D_LOAD_TEXTURE_BACK", Parameter_Group::Two},
    {"3D_LOAD_TEXTURE_BOTTOM", Parameter_Group::Two},
    {"3D_LOAD_TEXTURE_FRONT", Parameter_Group::Two},
    {"3D_LOAD_TEXTURE_LEFT", Parameter_Group::Two},
    {"3D_LOAD_TEXTURE_RIGHT", Parameter_Group::Two},
    {"3D_LOAD_TEXTURE_TOP", Parameter_Group::Two},
    {"3D_MOVE", Parameter_Group::Two},
    {"3D_POINT_OBJECT", Parameter_Group::Two},
    {"3D_SPHERE", Parameter_Group::Two},
    {"3D_TEXT", Parameter_Group::Two},
    {"3D_TEXT_CHANGE", Parameter_Group::Two},
    {"3D_TRANSPARENT", Parameter_Group::Two},
    {"3D_U_TILE", Parameter_Group::Two},
    {"3D_V_TILE", Parameter_Group::Two},
    {"3D_X_POSITION", Parameter_Group::Two},
    {"3D_X_ROTATE", Parameter_Group::Two},
    {"3D_X_SCALE", Parameter_Group::Two},
    {"3D_Y_POSITION", Parameter_Group::Two},
    {"3D_Y_ROTATE", Parameter_Group::Two},
    {"3D_Y_SCALE", Parameter_Group::Two},
    {"3D_Z_POSITION", Parameter_Group::Two},
    {"3D_Z_ROTATE", Parameter_Group::Two},
    {"3D_Z_SCALE", Parameter_Group::Two},
    {"ARCHIVER_ADD", Parameter_Group::Two},
    {"ARCHIVER_EXTRACT", Parameter_Group::Two},
    {"BORDER_WIDTH", Parameter_Group::Two},
    {"BRIGHTNESS", Parameter_Group::Two},
    {"CAPTION", Parameter_Group::Two},
    {"CARET_POSITION", Parameter_Group::Two},
    {"CHECKED_MENU", Parameter_Group::Two},
    {"CONTRAST", Parameter_Group::Two},
    {"DIR_DIALOG", Parameter_Group::Two},
    {"EXCEL_FILE_OPEN", Parameter_Group::Two},
    {"EXCEL_FILE_SAVE", Parameter_Group::Two},
    {"EXCEL_WRITE", Parameter_Group::Two},
    {"EXCEL_WRITE_FORMULA", Parameter_Group::Two},
    {"FILEBIN_OPEN_READ", Parameter_Group::Two},
    {"FILEBIN_OPEN_WRITE", Parameter_Group::Two},
    {"FILEBIN_POSITION", Parameter_Group::Two},
    {"FILEBIN_READ", Parameter_Group::Two},
    {"FILEBIN_WRITE", Parameter_Group::Two},
    {"FILE_ADD", Parameter_Group::Two},
    {"FILE_COPY", Parameter_Group::Two},
    {"FILE_LOAD", Parameter_Group::Two},
    {"FILE_MOVE", Parameter_Group::Two},
    {"FILE_OPEN_APPEND", Parameter_Group::Two},
    {"FILE_OPEN_READ", Parameter_Group::Two},
    {"FILE_OPEN_WRITE", Parameter_Group::Two},
    {"FILE_READ", Parameter_Group::Two},
    {"FILE_READLN", Parameter_Group::Two},
    {"FILE_RENAME", Parameter_Group::Two},
    {"FILE_SAVE", Parameter_Group::Two},
    {"FILE_WRITE", Parameter_Group::Two},
    {"FILE_WRITELN", Parameter_Group::Two},
    {"FILTER", Parameter_Group::Two},
    {"FONT_NAME", Parameter_Group::Two},
    {"FONT_SIZE", Parameter_Group::Two},
    {"GAMMA", Parameter_Group::Two},
    {"GRID_COLUMN", Parameter_Group::Two},
    {"GRID_COLUMN_DELETE", Parameter_Group::Two},
    {"GRID_COLUMN_FIXED", Parameter_Group::Two},
    {"GRID_COLUMN_INSERT", Parameter_Group::Two},
    {"GRID_COLUMN_WIDTH", Parameter_Group::Two},
    {"GRID_LOAD", Parameter_Group::Two},
    {"GRID_ROW", Parameter_Group::Two},
    {"GRID_ROW_DELETE", Parameter_Group::Two},
    {"GRID_ROW_FIXED", Parameter_Group::Two},
    {"GRID_ROW_HEIGHT", Parameter_Group::Two},
    {"GRID_ROW_INSERT", Parameter_Group::Two},
    {"HEIGHT", Parameter_Group::Two},
    {"HINT", Parameter_Group::Two},
    {"ITEM_ADD", Parameter_Group::Two},
    {"ITEM_DELETE", Parameter_Group::Two},
    {"ITEM_SELECT", Parameter_Group::Two},
    {"LEFT", Parameter_Group::Two},
    {"LIBRARY", Parameter_Group::Two},
    {"MAX", Parameter_Group::Two},
    {"MIDI_PLAY", Parameter_Group::Two},
    {"MIN", Parameter_Group::Two},
    {"ON_ACTIVATE", Parameter_Group::Two},
    {"ON_CHANGE", Parameter_Group::Two},
    {"ON_CLICK", Parameter_Group::Two},
    {"ON_CLOSE", Parameter_Group::Two},
    {"ON_DOUBLE_CLICK", Parameter_Group::Two},
    {"ON_KEY_DOWN", Parameter_Group::Two},
    {"ON_KEY_UP", Parameter_Group::Two},
    {"ON_MOUSE_DOWN", Parameter_Group::Two},
    {"ON_MOUSE_MOVE", Parameter_Group::Two},
    {"ON_MOUSE_UP", Parameter_Group::Two},
    {"ON_MOVE", Parameter_Group::Two},
    {"ON_RECEIVE", Parameter_Group::Two},
    {"ON_RESIZE", Parameter_Group::Two},
    {"ON_SHOW", Parameter_Group::Two},
    {"ON_TIMER", Parameter_Group::Two},
    {"PARALLEL_OUT", Parameter_Group::Two},
    {"PARENT", Parameter_Group::Two},
    {"POKE", Parameter_Group::Two},
    {"POSITION", Parameter_Group::Two},
    {"PRINT_LOCATE", Parameter_Group::Two},
    {"SERIAL_BAUDRATE", Parameter_Group::Two},
    {"SERIAL_DATABITS", Parameter_Group::Two},
    {"SERIAL_PARITY", Parameter_Group::Two},
    {"SERIAL_PORT", Parameter_Group::Two},
    {"SERIAL_STOPBITS", Parameter_Group::Two},
    {"SERIAL_WRITE", Parameter_Group::Two},
    {"SNAPSHOT", Parameter_Group::Two},
    {"SPRITE_BRIGHTNESS", Parameter_Group::Two},
    {"SPRITE_CONTRAST", Parameter_Group::Two},
    {"SPRITE_FILE_LOAD", Parameter_Group::Two},
    {"SPRITE_GAMMA", Parameter_Group::Two},
    {"SPRITE_IMAGE_LOAD", Parameter_Group::Two},
    {"SPRITE_TEXT", Parameter_Group::Two},
    {"SPRITE_X_POSITION", Parameter_Group::Two},
    {"SPRITE_X_SCALE", Parameter_Group::Two},
    {"SPRITE_Y_POSITION", Parameter_Group::Two},
    {"SPRITE_Y_SCALE", Parameter_Group::Two},
    {"TEXT", Parameter_Group::Two},
    {"TIMER_INTERVAL", Parameter_Group::Two},
    {"TOP", Parameter_Group::Two},
    {"WIDTH", Parameter_Group::Two},
    // three
    {"2D_CIRCLE", Parameter_Group::Three},
    {"2D_FILL_COLOR", Parameter_Group::Three},
    {"2D_IMAGE_PASTE", Parameter_Group::Three},
    {"2D_PEN_COLOR", Parameter_Group::Three},
    {"3D_CONE", Parameter_Group::Three},
    {"3D_TORUS", Parameter_Group::Three},
    {"CAM_POSITION", Parameter_Group::Three},
    {"EXCEL_WRITE_MATRIX", Parameter_Group::Three},
    {"EXCEL_WRITE_MATRIX_FORMULA", Parameter_Group::Three},
    {"FILEBIN_BLOCK_READ", Parameter_Group::Three},
    {"FILEBIN_BLOCK_WRITE", Parameter_Group::Three},
    {"FILEBIN_HEXA_READ", Parameter_Group::Three},
    {"FILEBIN_HEXA_WRITE", Parameter_Group::Three},
    {"FILE_READBUF", Parameter_Group::Three},
    {"FILE_WRITEBUF", Parameter_Group::Three},
    {"FOG_COLOR", Parameter_Group::Three},
    {"GRID_CLEAR", Parameter_Group::Three},
    {"GRID_ONE_COLUMN_WIDTH", Parameter_Group::Three},
    {"GRID_ONE_ROW_HEIGHT", Parameter_Group::Three},
    {"ITEM_INSERT", Parameter_Group::Three},
    {"LIGHT_POSITION", Parameter_Group::Three},
    {"MAIL_SEND", Parameter_Group::Three},
    {"POINT_POSITION", Parameter_Group::Three},
    {"SELECT_TEXT", Parameter_Group::Three},
    {"SPRITE_POSITION", Parameter_Group::Three},
    {"SPRITE_SCALE", Parameter_Group::Three},
    {"TESTIII", Parameter_Group::Three},
    {"TESTRRR", Parameter_Group::Three},
    {"TESTSSS", Parameter_Group::Three},
    {"TEXT_DELETE", Parameter_Group::Three},
    {"TEXT_INSERT", Parameter_Group::Three},
    {"TRIGGER_KEY_DOWN", Parameter_Group::Three},
    {"TRIGGER_KEY_UP", Parameter_Group::Three},
    // four
    {"2D_LINE", Parameter_Group::Four},
    {"2D_RECTANGLE", Parameter_Group::Four},
    {"3D_BOX", Parameter_Group::Four},
    {"3D_COLOR", Parameter_Group::Four},
    {"3D_CYLINDER", Parameter_Group::Four},
    {"3D_LINE", Parameter_Group::Four},
    {"3D_POSITION", Parameter_Group::Four},
    {"3D_ROTATE", Parameter_Group::Four},
    {"3D_SCALE", Parameter_Group::Four},
    {"BORDER_COLOR", Parameter_Group::Four},
    {"COLOR", Parameter_Group::Four},
    {"FONT_COLOR", Parameter_Group::Four},
    {"GRID_FIXED_COLOR", Parameter_Group::Four},
    {"GRID_SAVE", Parameter_Group::Four},
    {"GRID_WRITE", Parameter_Group::Four},
    {"MESSAGE_SEND", Parameter_Group::Four},
    // five
    {"2D_FLOOD", Parameter_Group::Five},
    {"2D_IMAGE_COPY", Parameter_Group::Five},
    {"COMMAND", Parameter_Group::Five},
    {"FUNCTION", Parameter_Group::Five},
    // FOR
    {"FOR", Parameter_Group::For},
    // none
    {"IF", Parameter_Group::None_With_Text},
    {"WHILE", Parameter_Group::None_With_Text},
    {"UNTIL", Parameter_Group::None_With_Text},
    // exact
    {"2D_CLEAR", Parameter_Group::None_Exact},
    {"2D_FILL_CROSS", Parameter_Group::None_Exact},
    {"2D_FILL_DIAGONAL_CROSS", Parameter_Group::None_Exact},
    {"2D_FILL_DIAGONAL_DOWN", Parameter_Group::None_Exact},
    {"2D_FILL_DIAGONAL_UP", Parameter_Group::None_Exact},
    {"2D_FILL_HORIZONTAL", Parameter_Group::None_Exact},
    {"2D_FILL_OFF", Parameter_Group::None_Exact},
    {"2D_FILL_ON", Parameter_Group::None_Exact},
    {"2D_FILL_SOLID", Parameter_Group::None_Exact},
    {"2D_FILL_VERTICAL", Parameter_Group::None_Exact},
    {"2D_PEN_DASH", Parameter_Group::None_Exact},
    {"2D_PEN_DASH_DOT", Parameter_Group::None_Exact},
    {"2D_PEN_DASH_DOT_DOT", Parameter_Group::None_Exact},
    {"2D_PEN_DOT", Parameter_Group::None_Exact},
    {"2D_PEN_SOLID", Parameter_Group::None_Exact},
    {"3D_DELETE_ALL", Parameter_Group::None_Exact},
    {"ARCHIVER_OFF", Parameter_Group::None_Exact},
    {"ARCHIVER_ON", Parameter_Group::None_Exact},
    {"AXES_HIDE", Parameter_Group::None_Exact},
    {"AXES_SHOW", Parameter_Group::None_Exact},
    {"BEEP", Parameter_Group::None_Exact},
    {"BEEP_ERROR", Parameter_Group::None_Exact},
    {"BEEP_EXCLAMATION", Parameter_Group::None_Exact},
    {"BEEP_INFORMATION", Parameter_Group::None_Exact},
    {"BEEP_QUESTION", Parameter_Group::None_Exact},
    {"CLS", Parameter_Group::None_Exact},
    {"CREATE_HIDE", Parameter_Group::None_Exact},
    {"CREATE_SHOW", Parameter_Group::None_Exact},
    {"DEGREES", Parameter_Group::None_Exact},
    {"DELETE_ALL", Parameter_Group::None_Exact},
    {"DISPLAY", Parameter_Group::None_Exact},
    {"DLL_OFF", Parameter_Group::None_Exact},
    {"ELSE", Parameter_Group::None_Exact},
    {"END", Parameter_Group::None_Exact},
    {"END_IF", Parameter_Group::None_Exact},
    {"END_SELECT", Parameter_Group::None_Exact},
    {"END_SUB", Parameter_Group::None_Exact},
    {"END_WHILE", Parameter_Group::None_Exact},
    {"ERROR_ENGLISH", Parameter_Group::None_Exact},
    {"ERROR_FRENCH", Parameter_Group::None_Exact},
    {"EXCEL_START", Parameter_Group::None_Exact},
    {"EXCEL_STOP", Parameter_Group::None_Exact},
    {"EXIT_FOR", Parameter_Group::None_Exact},
    {"EXIT_REPEAT", Parameter_Group::None_Exact},
    {"EXIT_SUB", Parameter_Group::None_Exact},
    {"EXIT_WHILE", Parameter_Group::None_Exact},
    {"FILE_FIND_CLOSE", Parameter_Group::None_Exact},
    {"FOG_OFF", Parameter_Group::None_Exact},
    {"FOG_ON", Parameter_Group::None_Exact},
    {"HIDE_ALL", Parameter_Group::None_Exact},
    {"INPUT_MARK_OFF", Parameter_Group::None_Exact},
    {"INPUT_MARK_ON", Parameter_Group::None_Exact},
    {"INPUT_REDO_OFF", Parameter_Group::None_Exact},
    {"INPUT_REDO_ON", Parameter_Group::None_Exact},
    {"INPUT_VISIBLE_OFF", Parameter_Group::None_Exact},
    {"INPUT_VISIBLE_ON", Parameter_Group::None_Exact},
    {"JJD", Parameter_Group::None_Exact},
    {"MIDI_OFF", Parameter_Group::None_Exact},
    {"MIDI_ON", Parameter_Group::None_Exact},
    {"OFF_ERROR_GOTO", Parameter_Group::None_Exact},
    {"OFF_USER_EVENT", Parameter_Group::None_Exact},
    {"PARALLEL_OFF", Parameter_Group::None_Exact},
    {"PARALLEL_ON", Parameter_Group::None_Exact},
    {"PRINT", Parameter_Group::None_Exact},
    {"PRINT_CLEAR", Parameter_Group::None_Exact},
    {"RADIANS", Parameter_Group::None_Exact},
    {"REPEAT", Parameter_Group::None_Exact},
    {"RESTORE", Parameter_Group::None_Exact},
    {"RETURN", Parameter_Group::None_Exact},
    {"SEPARATOR_IS_COMMA", Parameter_Group::None_Exact},
    {"SEPARATOR_IS_POINT", Parameter_Group::None_Exact},
    {"SHOW_ALL", Parameter_Group::None_Exact},
    {"SPRITE_CREATE_HIDE", Parameter_Group::None_Exact},
    {"SPRITE_CREATE_SHOW", Parameter_Group::None_Exact},
    {"SPRITE_DELETE_ALL", Parameter_Group::None_Exact},
    {"SPRITE_HIDE_ALL", Parameter_Group::None_Exact},
    {"SPRITE_SHOW_ALL", Parameter_Group::None_Exact},
    {"STOP", Parameter_Group::None_Exact},
    {"SYNEDIT_TARGET_IS_COMMENT", Parameter_Group::None_Exact},
    {"SYNEDIT_TARGET_IS_GUTTER", Parameter_Group::None_Exact},
    {"SYNEDIT_TARGET_IS_KEYWORD", Parameter_Group::None_Exact},
    {"SYNEDIT_TARGET_IS_OBJECT", Parameter_Group::None_Exact},
    {"SYNEDIT_TARGET_IS_STRING", Parameter_Group::None_Exact},
    {"TERMINATE", Parameter_Group::None_Exact},
    {"TIMER_OFF_ALL", Parameter_Group::None_Exact},
    {"TRACE_OFF", Parameter_Group::None_Exact},
};

// Each alias and its target must both be names in kKeywordTable, because Build_All looks them up
// there; RMDIR and DIR_REMOVE are both One-group, and EXIT_SUB and END_SUB are both exact.
constexpr Keyword_Alias kAliases[] = {{"RMDIR", "DIR_REMOVE"}, {"EXIT_SUB", "END_SUB"}};

// One Keyword_Info per definition, duplicates included, so ids run from 0 to kKeywordCount - 1 in
// list order; this count also sizes kAll and bounds the slot assertion.
constexpr std::size_t kKeywordCount = std::size(kKeywordTable);

// Codes are 1000 times the length plus an ordinal among keywords of that
// length; the comment forms hold 3001 and the two IF forms 2001 and 2002.
constexpr std::array<Keyword_Info, kKeywordCount> Build_All() {
  // Value-initialized, then every element is set in the loop below, one per definition.
  std::array<Keyword_Info, kKeywordCount> all{};
  // Next ordinal for each keyword length, indexed by length, so every keyword must be shorter than
  // 64 characters.
  std::array<int, 64> next_ordinal{};
  // Ordinals start at 1, so INPUT, the first five-letter keyword in the list, gets 5001, and
  // LABEL, the next one, gets 5002.
  next_ordinal.fill(1);
  // Length 2 starts at 3, leaving 2001 and 2002 for the two IF forms; IF itself still uses up
  // ordinal 3 below before its code is replaced.
  next_ordinal[2] = 3;
  // Length 3 starts at 2, leaving 3001 for the comment forms, so DIM, the first three-letter
  // keyword in the list, gets 3002.
  next_ordinal[3] = 2;
  // Ids follow list order, so id 0 is DIM, the first Upper entry.
  for (std::size_t id = 0; id < kKeywordCount; ++id) {
    const std::string_view keyword = kKeywordTable[id].Keyword;
    const Parameter_Group group = kKeywordTable[id].Group;
    // The post-increment hands each keyword of a length the next ordinal, so duplicate names such
    // as the two PRINT entries receive distinct codes.
    int code = static_cast<int>(keyword.size()) * 1000 + next_ordinal[keyword.size()]++;
    // Only the block form's code is stored for IF; the If handler in IfStatements tells the two
    // forms apart by comparing with kOneLineIfCode.
    if (keyword == "IF") code = kBlockIfCode;
    // Every group except None_Exact is marked as taking parameters, so IF, WHILE and UNTIL, whose
    // group is None_With_Text, are found only when a blank and text follow them.
    all[id] = {keyword, group, code, group != Parameter_Group::None_Exact};
  }
  // An alias takes the code of its target, whichever form each has.
  const auto id_of = [&](std::string_view keyword) {
    // Returns the first definition with that name, scanning from id 0 until it matches.
    std::size_t id = 0;
    while (all[id].Keyword != keyword) ++id;
    return id;
  };
  // Aliases are applied after every code is assigned, so an alias has already used up an ordinal
  // of its own length; RMDIR used a five-letter ordinal before taking the code of DIR_REMOVE, and
  // EXIT_SUB ends up with the same code as END_SUB, so anything keyed on the code treats them
  // alike.
  for (const Keyword_Alias& a : kAliases)
    all[id_of(a.Keyword)].Command_Code = all[id_of(a.Target)].Command_Code;
  return all;
}

// Computed by the compiler: a run starts without building anything.
constexpr std::array<Keyword_Info, kKeywordCount> kAll = Build_All();

// 32-bit FNV-1a: each byte is XORed into the hash, which is then multiplied by the FNV prime,
// wrapping modulo 2^32 because the type is unsigned. Being constexpr, the same function hashes at
// build time and at lookup, so slot positions agree.
constexpr std::uint32_t Keyword_Hash(std::string_view keyword) {
  std::uint32_t hash = 2166136261u;
  // Bytes go through unsigned char so characters above 127 hash the same whether or not char is
  // signed.
  for (const char c : keyword) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Open addressing over the ids, one table per form; -1 marks a free slot.
constexpr std::size_t kSlotCount = 2048;
// A power of two lets & (kSlotCount - 1) stand for the remainder by kSlotCount. At least twice as
// many slots as definitions keeps over half of each table free, so every probe sequence reaches a
// free slot, and it keeps ids at or below 1023 so they fit in std::int16_t.
static_assert(kSlotCount >= 2 * kKeywordCount && (kSlotCount & (kSlotCount - 1)) == 0);
using Keyword_Slots = std::array<std::int16_t, kSlotCount>;

// with_parameters selects which form is placed; each id goes into exactly one of the two tables,
// chosen by Takes_Parameters, so the exact table holds only the None_Exact entries and stays
// sparse.
constexpr Keyword_Slots Build_Slots(bool with_parameters) {
  Keyword_Slots slots{};
  slots.fill(-1);
  for (std::size_t id = 0; id < kKeywordCount; ++id) {
    // Skipping the other form's keywords is what lets a name such as PRINT sit in both tables
    // without the duplicate check below seeing it.
    if (kAll[id].Takes_Parameters != with_parameters) continue;
    // The probe starts at the low 11 bits of the hash, the same start that Find_In uses.
    std::size_t slot = Keyword_Hash(kAll[id].Keyword) & (kSlotCount - 1);
    bool present = false;
    // Linear probing walks forward, wrapping at the end, until it finds a free slot or a slot
    // already holding the same name.
    while (slots[slot] >= 0 && !present) {
      // A match stops the probe and blocks insertion, so a second definition of a name in the same
      // form is never returned by a lookup, though it still has a Keyword_Info and a code.
      present = kAll[static_cast<std::size_t>(slots[slot])].Keyword == kAll[id].Keyword;
      // The slot advances even right after a match, which does not matter because a match skips
      // insertion; when a free slot ends the loop, the loop body does not run, so slot still
      // points at that free slot.
      slot = (slot + 1) & (kSlotCount - 1);
    }
    // The first definition of a keyword in a form is the one found.
    if (!present) slots[slot] = static_cast<std::int16_t>(id);
  }
  return slots;
}

// Holds every keyword whose group is not None_Exact, including the One-group PRINT.
constexpr Keyword_Slots kWithParameters = Build_Slots(true);
// Holds only None_Exact keywords, such as CLS, END and the exact PRINT.
constexpr Keyword_Slots kExact = Build_Slots(false);

// Returns the id of the keyword or -1. The loop has no end condition of its own and finishes
// because every table keeps free slots, so a lookup costs one hash and a short probe.
int Find_In(const Keyword_Slots& slots, std::string_view keyword) {
  for (std::size_t slot = Keyword_Hash(keyword) & (kSlotCount - 1);;
       slot = (slot + 1) & (kSlotCount - 1)) {
    // The std::int16_t slot widens to int, so the -1 free marker comes back unchanged as the
    // not-found result.
    const int id = slots[slot];
    // Stopping at the first free slot is correct because insertion never leaves a gap before a
    // placed keyword and no slot is ever cleared.
    if (id < 0 || kAll[static_cast<std::size_t>(id)].Keyword == keyword) return id;
  }
}

}  // namespace

// The ids from the Find functions index this span, whose Command_Code values already carry the
// alias codes; kAll has static storage, so the span stays valid for the whole run.
std::span<const Keyword_Info> Keywords() {
  return kAll;
}

// Looks up only keywords that take parameters, so an exact-only name such as CLS gives -1 here.
int Find_Keyword_With_Parameters(std::string_view keyword) {
  return Find_In(kWithParameters, keyword);
}

// Looks up only None_Exact keywords, so GOTO gives -1 here.
int Find_Keyword_Exact(std::string_view keyword) {
  return Find_In(kExact, keyword);
}

int Find_Statement_Keyword(std::string_view statement) {
  // Only the first blank matters. With none, the whole statement must be an exact keyword, as in
  // CLS. With one, the text before it must name a keyword that takes parameters, as GOTO does in
  // GOTO START.
  const std::size_t blank = statement.find(' ');
  // For CLS the whole text is hashed; a parameter keyword written alone, such as GOTO with no
  // label, is not in the exact table and gives -1.
  if (blank == std::string_view::npos) return Find_Keyword_Exact(statement);
  // PRINT X and a bare PRINT resolve to different ids, one from each table.
  if (statement.size() > blank + 1) return Find_Keyword_With_Parameters(statement.substr(0, blank));
  // A blank with nothing after it, as in GOTO followed by a single blank, matches no keyword.
  return -1;
}

// Gives the same alias pairs that Build_All applied when assigning codes.
std::span<const Keyword_Alias> Keyword_Aliases() {
  return kAliases;
}

// Maps a group to the number of parameters a statement of that group expects: 1 for Upper and One,
// 2 to 6 for Two to Six, and 4 for For.
int Parameter_Count_Of(Parameter_Group group) {
  switch (group) {
    case Parameter_Group::Upper:
    case Parameter_Group::One:
      return 1;
    case Parameter_Group::Two:
      return 2;
    case Parameter_Group::Three:
      return 3;
    case Parameter_Group::Four:
      return 4;
    case Parameter_Group::Five:
      return 5;
    case Parameter_Group::Six:
      return 6;
    // FOR counts as four parameters even though its group is separate from Four.
    case Parameter_Group::For:
      return 4;
    // None_With_Text and None_Exact fall here and give 0, as does any other group.
    default:
      return 0;
  }
}

}  // namespace mvx
