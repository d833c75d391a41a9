// The pictures built into the shell (resource prefix ":/shell/"): the five notification-area
// pictures, the about box's animation strip, its close button and its icon.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

namespace svyatolist {

// Registers the shell's resources; the shell's components call it themselves, anyone who
// reads ":/shell/..." directly calls it first. Safe to call any number of times.
void InitShellResources();

// A picture of the shell's resources by file name, e.g. "about_ok.png" (every one is a PNG);
// null when absent.
QPixmap ShellPixmap(const QString& name);

// The sizes each notification-area picture is drawn in: the panel takes the one that fits, so
// a panel at twice the scale gets 32 or 48 pixels drawn as such, not a 16-pixel one enlarged.
inline constexpr int kTrayPictureSizes[] = {16, 22, 24, 32, 48};

// The file of one notification-area picture: tray<frame>.png at 16 pixels, else
// tray<frame>_<size>.png.
QString TrayPictureName(int frame, int size);

// The five notification-area pictures in order, each one icon holding every size.
QList<QIcon> TrayIconPictures();

}  // namespace svyatolist
