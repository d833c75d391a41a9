// TShape: a filled ellipse without outline, in the window's face colour unless a brush colour
// is set. The main window's shadow disc over the moon.
#pragma once

#include <QColor>
#include <QWidget>

namespace svyatolist {

class TShape : public QWidget {
    Q_OBJECT

  public:
    explicit TShape(QWidget* parent = nullptr);

    // Invalid colour (the default): the palette's window colour, the face of the form.
    void SetBrushColor(const QColor& color);
    QColor BrushColor() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brush_;
};

}  // namespace svyatolist
