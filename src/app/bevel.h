// TBevel: a frame drawn on the window's face: a lowered (or raised) rectangle outline, or only
// one of its edges as a rule. Draws nothing else.
#pragma once

#include <QWidget>

namespace svyatolist {

class TBevel : public QWidget {
    Q_OBJECT

  public:
    enum class Shape { Box, TopLine, BottomLine, LeftLine, RightLine };
    enum class Style { Lowered, Raised };

    explicit TBevel(QWidget* parent = nullptr);

    void SetShape(Shape shape);
    Shape GetShape() const { return shape_; }
    void SetStyle(Style style);
    Style GetStyle() const { return style_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Shape shape_ = Shape::Box;
    Style style_ = Style::Lowered;
};

}  // namespace svyatolist
