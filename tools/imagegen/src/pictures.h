// Every picture the generator draws, by the file it goes into.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

namespace imagegen {

// Pictures of the day: 128 x 64 on the key colour (bottom-left pixel always the key).
QImage dayPicture(const QString& name);  // name without ".bmp", e.g. "pasha", "cal"
QImage dayFeast(const QString& name);    // church feasts; null image for other names
QImage dayCivil(const QString& name);    // civil holidays
QImage daySeason(const QString& name);   // seasons and the default leaf

// Icons of the year's animal (r = year mod 12, 0 monkey ... 11 goat) and of the Sun's sign
// (1 Aquarius ... 12 Capricorn), 32 x 32 with alpha.
QImage animalIcon(int r);
QImage signIcon(int n);

// Mouse cursors, 32 x 32 with alpha, and their hot spots.
QImage cursorArrow();
QImage cursorHand();
inline constexpr QPoint kArrowHotSpot{1, 1};
inline constexpr QPoint kHandHotSpot{10, 1};

// Pictures of the windows.
QImage appIcon(int size);              // window icon and desktop menu icon
QImage buttonStrip(int which);         // 0 tray, 1 about, 2 calculator, 3 exit: 64 x 16
QImage todayPicture();                 // 90 x 20
QImage moonPicture();                  // 32 x 32
QImage trayIcon(int frame, int size);  // frame 0 to 4, size x size
// The sizes of the notification-area pictures: panels ask for 16 to 24 pixels, twice that at
// double scale.
inline constexpr int kTrayIconSizes[] = {16, 22, 24, 32, 48};
QImage aboutAnimation();  // 480 x 32 on the key colour
QImage aboutOk();         // 58 x 22 on the key colour
QImage aboutIcon();       // 16 x 16

}  // namespace imagegen
