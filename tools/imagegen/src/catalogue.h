// The list of files the generator writes, relative to the repository's root.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

namespace imagegen {

enum class Kind { Bmp24, Ico, Cur, Png };

struct Output {
    QString path;
    Kind kind;
    std::function<QImage()> draw;
    QPoint hotSpot;  // cursors only
};

// The names of the pictures of the day (without ".bmp").
const std::vector<QString>& dayPictureNames();

std::vector<Output> catalogue();

// Draws and encodes one output.
QByteArray render(const Output& out);

}  // namespace imagegen
