// A label that draws its text twice: first a shadow copy, shadowSize pixels off in the shadow
// colour, then the text itself over it. The background is always transparent, so the label
// shows whatever lies beneath it.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace svyatolist {

class TRxLabel : public QWidget {
    Q_OBJECT

  public:
    // Where the shadow copy lies relative to the text.
    enum class ShadowPos { LeftTop, RightBottom };

    explicit TRxLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

    // Shadow colour; by default the palette's button-highlight colour (QPalette::Light).
    void setShadowColor(const QColor& color);
    QColor shadowColor() const;
    // LeftTop by default.
    void setShadowPos(ShadowPos pos);
    ShadowPos shadowPos() const { return shadowPos_; }
    // One pixel by default; negative values count as 0.
    void setShadowSize(int size);
    int shadowSize() const { return shadowSize_; }

    // Qt::AlignLeft | Qt::AlignTop by default.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }

    // The text colour is the palette's WindowText; this sets it.
    void setTextColor(const QColor& color);
    QColor textColor() const;

    // Where the text and its shadow are drawn inside the label.
    QRect textRect() const;
    QRect shadowRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int textFlags() const;

    QString caption_;
    QColor shadowColor_;  // invalid: the palette's Light colour
    ShadowPos shadowPos_ = ShadowPos::LeftTop;
    int shadowSize_ = 1;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap_ = false;
};

}  // namespace svyatolist
