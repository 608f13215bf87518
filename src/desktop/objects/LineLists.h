// The lines or items of the objects that hold a list of texts (MEMO, COMBO,
// LIST, MEMO_RICH, DLIST), counted from 0 as the platform lists count.
#pragma once

#include <QString>
#include <QStringList>

namespace mvx {

bool Holds_Lines(int kind);
int Line_Count(int n);
QString Line_At(int n, int index);
// Throws External_Error for an index outside the list, as a platform list does.
void Insert_Line(int n, int index, const QString& text);
void Remove_Line(int n, int index);
void Append_Line(int n, const QString& text);
QStringList All_Lines(int n);

// Positions in a multi-line text kept with one-character line breaks, as
// the program counts them: every line break is two characters (CR LF), as
// TEXT$ reads the text. A program position inside a line break is the end
// of its line.
int Program_Position(const QString& text, int position);
int Text_Position(const QString& text, int program_position);

}  // namespace mvx
