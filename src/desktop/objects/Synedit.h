// The SYNEDIT object: a code editor with the language's highlighter. What the
// other statements do to a SYNEDIT goes through these.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QsciScintilla;

namespace mvx {

QsciScintilla* Synedit_Of(int n);
QString Synedit_Text(int n);
void Synedit_Set_Text(int n, const QString& text);
// Character positions, counted from 0, as the other text kinds count them.
void Synedit_Select(int n, int start, int count);
void Synedit_Replace_Selection(int n, const QString& text);
QString Synedit_Selected_Text(int n);
int Synedit_Selection_Start(int n);
// The appearance statements act on the part the SynEdit target selects.
void Synedit_Colour(int n, int target, const QColor& colour);
void Synedit_Font_Colour(int n, int target, const QColor& colour);
// Changes the font of the selected part through edit (a font style or name).
void Synedit_Font(int n, int target, void (*edit)(QFont& font, const void* value),
                  const void* value, bool names_and_sizes);
void Synedit_Visible(int n, int target, bool visible);

}  // namespace mvx
