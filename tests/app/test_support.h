// Helpers shared by the window's tests.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/error_box.h"

namespace svyatolist::testing {

// Collects what the error box would show, instead of opening it.
struct CapturedBoxes {
    CapturedBoxes() {
        ErrorBox::SetHookForTests([this](const QString& text) { texts.append(text); });
    }
    ~CapturedBoxes() { ErrorBox::SetHookForTests({}); }
    CapturedBoxes(const CapturedBoxes&) = delete;
    CapturedBoxes& operator=(const CapturedBoxes&) = delete;
    QStringList texts;
};

// The widget drawn on a transparent image.
inline QImage Render(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Copies the files of one folder of the repository (data, images) into `root`.
inline bool CopyFolder(const QString& name, const QString& root) {
    const QDir from(QStringLiteral(SVY_SOURCE_DIR "/") + name);
    QDir(root).mkpath(name);
    for (const QString& file : from.entryList(QDir::Files)) {
        if (!QFile::copy(from.filePath(file), root + '/' + name + '/' + file)) return false;
    }
    return true;
}

}  // namespace svyatolist::testing
