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

}  // namespace mvx
