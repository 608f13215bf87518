/*
 * Splits one line of source text into tokens for the highlighter and tells keywords apart from
 * other identifiers. Scan_Line walks the line once, left to right, cutting it into contiguous
 * spans of whitespace, strings, comments, identifiers and single other characters, and closes the
 * list with an End_Of_Line mark. Each identifier goes to Is_Highlighted_Keyword, which compares
 * its letter signature with a set built once from the fixed word list, so matching ignores case
 * and treats digits, "$" and "%" alike. The only shared state is that set, created on first use
 * and only read afterwards.
 */
#include "interpreter/SyntaxScanner.h"

#include <string>
#include <unordered_set>

namespace mvx {

namespace {

// The words the highlighter draws as keywords.
constexpr const char* kHighlightedWords[] = {
    "2D_CIRCLE", "2D_CLEAR", "2D_FILL_COLOR", "2D_FILL_CROSS", "2D_FILL_DIAGONAL_CROSS",
    "2D_FILL_DIAGONAL_DOWN", "2D_FILL_DIAGONAL_UP", "2D_FILL_HORIZONTAL", "2D_FILL_OFF",
    "2D_FILL_ON", "2D_FILL_SOLID", "2D_FILL_VERTICAL", "2D_FLOOD", "2D_IMAGE_COPY",
    "2D_IMAGE_PASTE", "2D_LINE", "2D_PEN_COLOR", "2D_PEN_DASH", "2D_PEN_DASH_DOT",
    "2D_PEN_DASH_DOT_DOT", "2D_PEN_DOT", "2D_PEN_SOLID", "2D_PEN_WIDTH", "2D_POINT", "2D_POLY_FROM",
    "2D_POLY_TO", "2D_RECTANGLE", "2D_TARGET_IS", "3D_ACTOR", "3D_BOX", "3D_CHAIN",
    "3D_CHAIN_BREAK", "3D_COLLISION_AS_CUBE", "3D_COLLISION_AS_ELLIPSOID", "3D_COLLISION_AS_FACES",
    "3D_COLLISION_AS_POINT", "3D_COLLISION_AS_SPHERE", "3D_COLOR", "3D_CONE", "3D_CUBE",
    "3D_CYLINDER", "3D_DELETE", "3D_DELETE_ALL", "3D_DODECAHEDRON", "3D_HIDE", "3D_IMAGE_TEXTURE",
    "3D_LINE", "3D_LINE_WIDTH", "3D_LOAD_OBJECT", "3D_LOAD_TEXTURE", "3D_LOAD_TEXTURE_BACK",
    "3D_LOAD_TEXTURE_BOTTOM", "3D_LOAD_TEXTURE_FRONT", "3D_LOAD_TEXTURE_LEFT",
    "3D_LOAD_TEXTURE_RIGHT", "3D_LOAD_TEXTURE_TOP", "3D_MESH", "3D_MOVE", "3D_PLANE",
    "3D_POINT_OBJECT", "3D_POSITION", "3D_ROTATE", "3D_SCALE", "3D_SHOW", "3D_SKYBOX", "3D_SPHERE",
    "3D_TARGET_IS", "3D_TEAPOT", "3D_TEXT", "3D_TEXT_CHANGE", "3D_TORUS", "3D_TRANSPARENT",
    "3D_U_TILE", "3D_V_TILE", "3D_X_POSITION", "3D_X_ROTATE", "3D_X_SCALE", "3D_Y_POSITION",
    "3D_Y_ROTATE", "3D_Y_SCALE", "3D_Z_POSITION", "3D_Z_ROTATE", "3D_Z_SCALE", "ABS", "ACOS",
    "ACTIVE", "ADR", "ALPHA", "AND", "APPLICATION_TITLE", "ARCHIVER_ADD", "ARCHIVER_EXTRACT",
    "ARCHIVER_OFF", "ARCHIVER_ON", "ASC", "ASIN", "ATN", "AXES_HIDE", "AXES_SHOW", "BAR_BOTH",
    "BAR_HORIZONTAL", "BAR_NONE", "BAR_VERTICAL", "BEEP", "BEEP_ERROR", "BEEP_EXCLAMATION",
    "BEEP_INFORMATION", "BEEP_QUESTION", "BIN_AND", "BIN_OR", "BIN_XOR", "BORDER_COLOR",
    "BORDER_HIDE", "BORDER_NORMAL", "BORDER_SMALL", "BORDER_WIDTH", "BRIGHTNESS", "BUTTON",
    "CAM_MOVE", "CAM_PITCH", "CAM_POSITION", "CAM_ROLL", "CAM_TURN", "CAM_X_POSITION",
    "CAM_Y_POSITION", "CAM_Z_POSITION", "CAPTION", "CAPTION$", "CARET_POSITION", "CASE", "CHAIN",
    "CHART", "CHECK", "CHECKED", "CHECKED_MENU", "CHECKED_OPTION", "CHR$", "CLEAR", "CLICKED",
    "CLIPBOARD_COPY", "CLIPBOARD_CUT", "CLIPBOARD_PASTE", "CLIPBOARD_STRING_COPY",
    "CLIPBOARD_STRING_PASTE$", "CLS", "COLOR", "COLOR_PIXEL_BLUE", "COLOR_PIXEL_GREEN",
    "COLOR_PIXEL_RED", "COMBO", "COMMAND_TARGET_IS", "CONTAINER", "CONTAINER_OPTION",
    "CONTAINER_TAB", "CONTRAST", "COS", "COUNT", "CREATE_HIDE", "CREATE_SHOW", "CURSOR_ARROW",
    "CURSOR_BEAM", "CURSOR_CROSS", "CURSOR_DEFAULT", "CURSOR_HELP", "CURSOR_HIDE",
    "CURSOR_HOURGLASS", "CURSOR_NOPARKING", "CURSOR_POINT", "DATA", "DATE$", "DATE_DAY",
    "DATE_MONTH", "DATE_YEAR", "DEGREES", "DEGREE_TO_RADIAN", "DELETE", "DELETE_ALL", "DIGIT1",
    "DIM", "DIM_LOCAL", "DIR_CHANGE", "DIR_CURRENT$", "DIR_DIALOG", "DIR_EXISTS", "DIR_MAKE",
    "DIR_REMOVE", "DISK_EXISTS", "DISK_KILO_FREE", "DISK_KILO_SIZE", "DISPLAY", "DLIST",
    "DLL_CALL0", "DLL_CALL1", "DLL_CALL2", "DLL_CALL3", "DLL_CALL4", "DLL_CALL5", "DLL_CALL6",
    "DLL_OFF", "DLL_ON", "DOUBLE_CLICKED", "EDIT", "ELSE", "END", "END_IF", "END_SELECT", "END_SUB",
    "END_WHILE", "ENVIRONMENT$", "ERROR_ENGLISH", "ERROR_FRENCH", "ERROR_LINE", "ERROR_NUMBER",
    "ERROR_TYPE$", "EVEN", "EXCEL_FILE_CLOSE", "EXCEL_FILE_NEW", "EXCEL_FILE_OPEN",
    "EXCEL_FILE_TARGET_IS", "EXCEL_READ$", "EXCEL_READ_FORMULA$", "EXCEL_READ_MATRIX$",
    "EXCEL_READ_MATRIX_FORMULA$", "EXCEL_SHEET_TARGET_IS", "EXCEL_START", "EXCEL_STOP",
    "EXCEL_WRITE", "EXCEL_WRITE_FORMULA", "EXCEL_WRITE_MATRIX", "EXCEL_WRITE_MATRIX_FORMULA",
    "EXECUTE", "EXECUTE_WAIT", "EXIT_FOR", "EXIT_REPEAT", "EXIT_SUB", "EXIT_WHILE", "EXP",
    "FILEBIN_BLOCK_READ", "FILEBIN_BLOCK_WRITE", "FILEBIN_CLOSE", "FILEBIN_HEXA_READ",
    "FILEBIN_HEXA_READ$", "FILEBIN_HEXA_WRITE", "FILEBIN_OPEN_READ", "FILEBIN_OPEN_WRITE",
    "FILEBIN_POS", "FILEBIN_POSITION", "FILEBIN_READ", "FILEBIN_SIZE", "FILEBIN_WRITE", "FILE_ADD",
    "FILE_ARCHIVE", "FILE_ARCHIVE_OFF", "FILE_CLOSE", "FILE_COPY", "FILE_DELETE", "FILE_EOF",
    "FILE_EXISTS", "FILE_EXTRACT_DISK$", "FILE_EXTRACT_EXTENSION$", "FILE_EXTRACT_NAME$",
    "FILE_EXTRACT_PATH$", "FILE_FIND_CLOSE", "FILE_FIND_FIRST$", "FILE_FIND_NEXT$", "FILE_HIDE",
    "FILE_HIDE_OFF", "FILE_LOAD", "FILE_MOVE", "FILE_NAME$", "FILE_OPEN_APPEND", "FILE_OPEN_READ",
    "FILE_OPEN_WRITE", "FILE_READ", "FILE_READBUF", "FILE_READLN", "FILE_READLN$", "FILE_READ_ONLY",
    "FILE_READ_ONLY_OFF", "FILE_RENAME", "FILE_SAVE", "FILE_SYSTEM", "FILE_SYSTEM_OFF",
    "FILE_WRITE", "FILE_WRITEBUF", "FILE_WRITELN", "FILTER", "FIND", "FOG_COLOR",
    "FOG_DISTANCE_MAX", "FOG_DISTANCE_MIN", "FOG_OFF", "FOG_ON", "FONT_BOLD", "FONT_BOLD_OFF",
    "FONT_COLOR", "FONT_ITALIC", "FONT_ITALIC_OFF", "FONT_NAME", "FONT_NAMES_ADD",
    "FONT_NAMES_LOAD", "FONT_SIZE", "FONT_STRIKE", "FONT_STRIKE_OFF", "FONT_UNDERLINE",
    "FONT_UNDERLINE_OFF", "FOR", "FORM", "FRAC", "FREE", "FULL_SPACE", "GAMMA", "GOSUB", "GOTO",
    "GRID", "GRID_CLEAR", "GRID_COLUMN", "GRID_COLUMN_DELETE", "GRID_COLUMN_FIXED",
    "GRID_COLUMN_INSERT", "GRID_COLUMN_SIZING_OFF", "GRID_COLUMN_SIZING_ON", "GRID_COLUMN_WIDTH",
    "GRID_FIXED_COLOR", "GRID_LOAD", "GRID_NUMBER_COLUMN", "GRID_NUMBER_ROW",
    "GRID_ONE_COLUMN_WIDTH", "GRID_ONE_ROW_HEIGHT", "GRID_READ$", "GRID_ROW", "GRID_ROW_DELETE",
    "GRID_ROW_FIXED", "GRID_ROW_HEIGHT", "GRID_ROW_INSERT", "GRID_ROW_SIZING_OFF",
    "GRID_ROW_SIZING_ON", "GRID_SAVE", "GRID_WRITE", "GRID_X_TO_COLUMN", "GRID_Y_TO_ROW", "HANDLE",
    "HANDLE_APPLICATION", "HANDLE_CANVAS", "HANDLE_FORM", "HCOS", "HEIGHT", "HEIGHT_CLIENT", "HEX",
    "HEX$", "HIDE", "HIDE_ALL", "HINT", "HINT_HIDE", "HORIZONTAL", "HSIN", "HTAN", "HVIEWER", "IF",
    "IMAGE", "INACTIVE", "INCLUDE", "INKEY$", "INPUT", "INPUT_MARK_OFF", "INPUT_MARK_ON",
    "INPUT_REDO_OFF", "INPUT_REDO_ON", "INPUT_SOURCE_IS", "INPUT_VISIBLE_OFF", "INPUT_VISIBLE_ON",
    "INSERT$", "INSTR", "INSTR_LAST", "INSTR_POS", "INSTR_RIGHT", "INT", "ITEM_ADD", "ITEM_DELETE",
    "ITEM_INDEX", "ITEM_INDEX$", "ITEM_INSERT", "ITEM_READ$", "ITEM_SELECT", "KEY_DOWN_CODE",
    "KEY_DOWN_SPECIAL", "KEY_UP_CODE", "KEY_UP_SPECIAL", "LABEL", "LED1", "LEFT", "LEFT$", "LEN",
    "LIGHT_POSITION", "LIGHT_X_POSITION", "LIGHT_Y_POSITION", "LIGHT_Z_POSITION", "LIST", "LOG",
    "LOG10", "LOG2", "LOWER$", "LTRIM$", "MAIL_SEND", "MAIN_MENU", "MARK_OFF", "MARK_ON", "MAX",
    "MAXIMIZE", "MEMO", "MESSAGE", "MESSAGE_CONFIRMATION_OK", "MESSAGE_CONFIRMATION_YES_NO",
    "MESSAGE_ERROR_OK", "MESSAGE_ERROR_YES_NO", "MESSAGE_INFORMATION_OK",
    "MESSAGE_INFORMATION_YES_NO", "MESSAGE_INPUT", "MESSAGE_INPUT$", "MESSAGE_TEXT$",
    "MESSAGE_WARNING_OK", "MESSAGE_WARNING_YES_NO", "MID$", "MIDI_INSTRUMENT", "MIDI_OFF",
    "MIDI_ON", "MIDI_PLAY", "MIDI_VOLUME", "MIN", "MINIMIZE", "MOD", "MOUSE_LEFT_DOWN",
    "MOUSE_LEFT_UP", "MOUSE_RIGHT_DOWN", "MOUSE_RIGHT_UP", "MOUSE_X_LEFT_DOWN", "MOUSE_X_LEFT_UP",
    "MOUSE_X_POSITION", "MOUSE_X_RIGHT_DOWN", "MOUSE_X_RIGHT_UP", "MOUSE_Y_LEFT_DOWN",
    "MOUSE_Y_LEFT_UP", "MOUSE_Y_POSITION", "MOUSE_Y_RIGHT_DOWN", "MOUSE_Y_RIGHT_UP", "MOVIE",
    "NEXT", "NORMAL", "NOT", "NUMBER_2D_TARGET", "NUMBER_3D_OBJECTS", "NUMBER_3D_TARGET",
    "NUMBER_ACTIVATE", "NUMBER_CHANGE", "NUMBER_CLICK", "NUMBER_COMMAND_TARGET",
    "NUMBER_CURRENT_LINE", "NUMBER_DOUBLE_CLICK", "NUMBER_EVENTS", "NUMBER_INPUT_SOURCE",
    "NUMBER_KEY_DOWN", "NUMBER_KEY_UP", "NUMBER_OBJECTS", "NUMBER_PRINT_TARGET", "NUMBER_SHOW",
    "NUMBER_SPRITES", "NUMBER_SPRITE_TARGET", "NUMBER_TICKS", "NUMBER_VARIABLES", "NUMERIC",
    "O3D_COLLISION", "O3D_OBJECT_EXISTS", "O3D_OBJECT_TYPE", "O3D_X_POSITION", "O3D_X_ROTATE",
    "O3D_X_SCALE", "O3D_Y_POSITION", "O3D_Y_ROTATE", "O3D_Y_SCALE", "O3D_Z_POSITION",
    "O3D_Z_ROTATE", "O3D_Z_SCALE", "OBJECT_EXISTS", "OBJECT_INTERNAL", "OBJECT_PARENT",
    "OBJECT_TYPE", "ODD", "OFF_ACTIVATE", "OFF_CHANGE", "OFF_CLICK", "OFF_CLOSE",
    "OFF_DOUBLE_CLICK", "OFF_ERROR_GOTO", "OFF_KEY_DOWN", "OFF_KEY_UP", "OFF_MOUSE_DOWN",
    "OFF_MOUSE_MOVE", "OFF_MOUSE_UP", "OFF_MOVE", "OFF_RESIZE", "OFF_SHOW", "OFF_USER_EVENT",
    "ON_ACTIVATE", "ON_CHANGE", "ON_CLICK", "ON_CLOSE", "ON_DOUBLE_CLICK", "ON_ERROR_GOTO",
    "ON_KEY_DOWN", "ON_KEY_UP", "ON_MOUSE_DOWN", "ON_MOUSE_MOVE", "ON_MOUSE_UP", "ON_MOVE",
    "ON_RESIZE", "ON_SHOW", "ON_TIMER", "ON_USER_EVENT", "OPEN_DIALOG", "OPEN_DIALOG_PIC", "OPTION",
    "OR", "PANEL", "PARALLEL_INP", "PARALLEL_OFF", "PARALLEL_ON", "PARALLEL_OUT", "PARAM_NUMBER",
    "PARAM_VALUE$", "PARENT", "PAUSE", "PEEK", "PI", "PICTURE", "PICTURE_BOTTOM", "PICTURE_LEFT",
    "PICTURE_RIGHT", "PICTURE_TOP", "PLAY", "PLAY_WAIT", "POINT_OBJECT", "POINT_POSITION",
    "POINT_X_POSITION", "POINT_Y_POSITION", "POINT_Z_POSITION", "POKE", "POSITION", "POWER",
    "PRINT", "PRINT_LOCATE", "PRINT_TARGET_IS", "PRINT_X_LOCATE", "PRINT_Y_LOCATE", "PROGRESS_BAR",
    "RADIANS", "RADIAN_TO_DEGREE", "READ", "REM", "REPEAT", "REPLACE", "RESTORE", "RESTORE_LABEL",
    "RETURN", "REVERSE$", "RIGHT$", "RIGHT_POS$", "RMDIR", "RND", "RTRIM$", "SAVE_DIALOG",
    "SAVE_DIALOG_PIC", "SCANCODE", "SCENE2D", "SCENE3D", "SCREEN_X", "SCREEN_Y", "SCROLL_BAR",
    "SECRET_OFF", "SECRET_ON", "SELECT", "SELECT_DELETE", "SELECT_READ$", "SELECT_TEXT",
    "SEPARATOR_IS_COMMA", "SEPARATOR_IS_POINT", "SERIAL", "SERIAL_BAUDRATE", "SERIAL_CLOSE",
    "SERIAL_DATABITS", "SERIAL_OPEN", "SERIAL_PARITY", "SERIAL_PORT", "SERIAL_PORT_EXISTS",
    "SERIAL_READ$", "SERIAL_STOPBITS", "SERIAL_WRITE", "SET_FOCUS", "SGN", "SHAPE", "SHAPE_CIRCLE",
    "SHAPE_ELLIPSE", "SHAPE_RECTANGLE", "SHAPE_RECTANGLE_ROUNDED", "SHAPE_SQUARE",
    "SHAPE_SQUARE_ROUNDED", "SHOW", "SHOW_ALL", "SHOW_MODAL", "SIN", "SNAPSHOT", "SORT", "SORT_OFF",
    "SORT_ON", "SOUND", "SPIN", "SPRITE", "SPRITE_BRIGHTNESS", "SPRITE_CONTRAST",
    "SPRITE_CREATE_HIDE", "SPRITE_CREATE_SHOW", "SPRITE_DELETE", "SPRITE_DELETE_ALL",
    "SPRITE_EXISTS", "SPRITE_FILE_LOAD", "SPRITE_GAMMA", "SPRITE_HIDE", "SPRITE_HIDE_ALL",
    "SPRITE_IMAGE_LOAD", "SPRITE_POSITION", "SPRITE_SCALE", "SPRITE_SHOW", "SPRITE_SHOW_ALL",
    "SPRITE_TARGET_IS", "SPRITE_TEXT", "SPRITE_X_POSITION", "SPRITE_X_SCALE", "SPRITE_Y_POSITION",
    "SPRITE_Y_SCALE", "SQR", "STEP", "STOP", "STR$", "STRETCH_OFF", "STRETCH_ON", "STRING$", "SUB",
    "SUB_MENU", "SWITCH1", "SYNEDIT", "SYNEDIT_TARGET_IS_COMMENT", "SYNEDIT_TARGET_IS_GUTTER",
    "SYNEDIT_TARGET_IS_KEYWORD", "SYNEDIT_TARGET_IS_OBJECT", "SYNEDIT_TARGET_IS_STRING", "SYSTEM$",
    "TAB", "TAN", "TERMINATE", "TEXT", "TEXT$", "TEXT_DELETE", "TEXT_HEIGHT", "TEXT_INSERT",
    "TEXT_WIDTH", "THEN", "TIME$", "TIMER", "TIMER_INTERVAL", "TIMER_OFF", "TIMER_OFF_ALL",
    "TIMER_ON", "TIME_HOUR", "TIME_MINUTE", "TIME_SECOND", "TO", "TOP", "TO_BACKGROUND",
    "TO_FOREGROUND", "TRACE_OFF", "TRACE_ON", "TRACK_BAR", "TRIGGER_CLICK", "TRIGGER_KEY_DOWN",
    "TRIGGER_KEY_UP", "TRIM$", "UNTIL", "UPPER$", "USER_EVENT_LPARAM", "USER_EVENT_WPARAM", "VAL",
    "VARIABLE", "VERSION$", "VERTICAL", "WAIT", "WHILE", "WIDTH", "WIDTH_CLIENT", "WRAP_VALUE",
};

// Letters count 1 to 26 in either case, "_" 31, every other character 0.
int Letter_Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  // 31 lies past the 26 letters, so "_" matches only "_": "A_B" cannot match "AXB".
  if (c == '_') return 31;
  return 0;
}

// Two words compare equal when their letter values agree place by place, so
// case does not matter and digits, "$" and "%" stand for one another.
std::string Signature(std::string_view word) {
  // One byte per character, so the signature keeps the word's length: "CHR$" and "chr%" both give
  // bytes 3, 8, 18, 0 and match, while "CHR" gives three bytes and does not.
  std::string signature;
  signature.reserve(word.size());
  for (char c : word) signature += static_cast<char>(Letter_Value(c));
  return signature;
}

// Built on the first call from every listed word and only read afterwards. Being a set, words with
// equal signatures share one entry, and a token matches when any listed word has its signature:
// "LOG3" counts as a keyword because "LOG2" is listed, and "digit7" because "DIGIT1" is.
const std::unordered_set<std::string>& Keyword_Signatures() {
  static const std::unordered_set<std::string> signatures = [] {
    std::unordered_set<std::string> set;
    for (const char* word : kHighlightedWords) set.insert(Signature(word));
    return set;
  }();
  return signatures;
}

// Characters that may continue an identifier; "$" and "%" are here but not in Scan_Line's test for
// a first character, so they can only end or sit inside a name such as "CHR$".
bool Is_Identifier_Char(char c) {
  return c == '$' || c == '%' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c == '_';
}

}  // namespace

// Counts the entries of the list as written, which may exceed the number of distinct signatures in
// the set.
int Highlighted_Word_Count() { return static_cast<int>(std::size(kHighlightedWords)); }

bool Is_Highlighted_Keyword(std::string_view token) {
  // The summed letter values are a cheap first filter: "END" sums 5 + 14 + 4 = 23 and goes on to
  // the set lookup, while any token summing to 390 or more is refused without building its
  // signature, so a listed word reaching that sum would never be reported.
  int hash = 0;
  for (char c : token) hash += Letter_Value(c);
  if (hash >= 390) return false;
  // The token's signature is built afresh on each call and looked up in the shared set.
  return Keyword_Signatures().count(Signature(token)) != 0;
}

// Tokens hold a start offset, a length and a kind; they follow one another without gaps from
// offset 0, and the vector always ends with a zero-length End_Of_Line token, so an empty line
// gives just {0, 0, End_Of_Line}.
std::vector<Syntax_Token> Scan_Line(std::string_view line) {
  std::vector<Syntax_Token> tokens;
  std::size_t at = 0;
  const std::size_t size = line.size();
  // Each pass consumes at least one byte and emits exactly one token, except the NUL case, which
  // returns.
  while (at < size) {
    const std::size_t start = at;
    // Read as unsigned so that bytes above 127 compare as large values rather than negative ones
    // and do not fall into the whitespace branch.
    const auto c = static_cast<unsigned char>(line[at]);
    Token_Kind kind = Token_Kind::Other;
    // A NUL byte ends the scan at once: End_Of_Line is placed at its offset and whatever follows
    // it is never tokenised.
    if (c == 0) {
      tokens.push_back({start, 0, Token_Kind::End_Of_Line});
      return tokens;
    }
    // A CR LF pair becomes one Space token of length 2; a lone CR or LF is a Space token of length
    // 1.
    if (c == '\r') {
      ++at;
      if (at < size && line[at] == '\n') ++at;
      kind = Token_Kind::Space;
    } else if (c == '\n') {
      ++at;
      kind = Token_Kind::Space;
    } else if (c <= 32) {
      while (at < size && static_cast<unsigned char>(line[at]) >= 1 && static_cast<unsigned char>(line[at]) <= 32 &&
             line[at] != '\r' && line[at] != '\n') {
        ++at;
      }
      kind = Token_Kind::Space;
    } else if (c == '"') {
      ++at;
      while (at < size && line[at] != '"') ++at;
      // Steps past the closing quote only when one was found, so the length never runs beyond the
      // line.
      if (at < size) ++at;
      kind = Token_Kind::String;
    } else if (c == '\'') {
      ++at;
      while (at < size && line[at] != '}') ++at;
      if (at < size) ++at;
      kind = Token_Kind::Comment;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
      while (at < size && Is_Identifier_Char(line[at])) ++at;
      // The start test admits digits but not "$" or "%", so numbers come out as Identifier tokens
      // cut at any other character: "1.5" gives "1", "." and "5", while "$A" gives an Other "$"
      // then "A". Tokens starting with a digit can still be keywords, as "2D_LINE" is.
      kind = Is_Highlighted_Keyword(line.substr(start, at - start)) ? Token_Kind::Keyword : Token_Kind::Identifier;
    } else {
      // Every other byte is a one-byte Other token, so a character encoded in several bytes is
      // split into several tokens.
      ++at;
    }
    // The token spans from start to where the branch stopped; "LEFT$" in "LEFT$(A$,2)" is one
    // Keyword token of length 5.
    tokens.push_back({start, at - start, kind});
  }
  // Reached when the line has no NUL; End_Of_Line then sits at the line's length.
  tokens.push_back({size, 0, Token_Kind::End_Of_Line});
  return tokens;
}

}  // namespace mvx
