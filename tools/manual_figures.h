// The manual's figures and the program's icon, made from the program's own
// pictures and windows rendered offscreen.  The windows must exist
// (CreateForms) when MakeManualFigures runs.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// File name ("Image1.png" ...) to picture, the windows in them worded in
// the program's current language.
QMap<QString, QImage> MakeManualFigures();
// Whether the figure shows words (a window, a button): each language has its
// own; the others are shared by every language.
bool FigureCarriesWords(const QString& name);
// File name ("pitamo-64.png" ...) to picture, at the usual icon sizes.
QMap<QString, QImage> MakeIcons();
