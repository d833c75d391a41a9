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

// A picture of the shell's resources by file name, e.g. "about_ok.png"; null when absent.
QPixmap ShellPixmap(const QString& name);

// The five 16 x 16 notification-area pictures, tray0.png to tray4.png, in order.
QList<QIcon> TrayIconPictures();

}  // namespace svyatolist
