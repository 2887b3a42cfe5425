// The manual's figures and the program's icon, made from the program's own
// pictures and windows rendered offscreen.  The windows must exist
// (CreateForms) when MakeManualFigures runs.
#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// File name ("Image1.png" ...) to picture.
QMap<QString, QImage> MakeManualFigures();
// File name ("pitamo-64.png" ...) to picture, at the usual icon sizes.
QMap<QString, QImage> MakeIcons();
