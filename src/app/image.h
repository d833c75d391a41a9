// TImage: a picture on the window's face. It draws its picture at its top-left corner, takes
// the picture's size when AutoSize is on, and when Transparent is on draws a picture without
// an alpha channel (a bitmap) with the colour of its bottom-left pixel left out. Assistive
// technology reads its hint as its name.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace svyatolist {

class TImage : public QWidget {
    Q_OBJECT

  public:
    explicit TImage(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

    void SetAutoSize(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetTransparent(bool on);
    bool Transparent() const { return transparent_; }

    // What is drawn: the picture, with the transparent colour masked when Transparent is on.
    const QPixmap& Shown() const { return shown_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void Rebuild();

    QPixmap picture_;
    QPixmap shown_;
    bool autoSize_ = false;
    bool transparent_ = false;
};

}  // namespace svyatolist
