#include "app/memo.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>

namespace svyatolist {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setCursor(Qt::ArrowCursor);
    QPalette pal = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    }
    setPalette(pal);
}

QStringList TMemo::Split(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

void TMemo::Clear() {
    lines_.clear();
    Refill();
}

void TMemo::Insert(int index, const QString& line) {
    const QStringList pieces = Split(line);
    index = std::clamp(index, 0, static_cast<int>(lines_.size()));
    for (int i = 0; i < pieces.size(); ++i) lines_.insert(index + i, pieces[i]);
    Refill();
}

void TMemo::Add(const QString& text) {
    lines_.append(Split(text));
    Refill();
}

void TMemo::SetLines(const QStringList& lines) {
    lines_.clear();
    for (const QString& line : lines) lines_.append(Split(line));
    Refill();
}

void TMemo::Refill() {
    setPlainText(lines_.join(QLatin1Char('\n')));
    emit LinesChanged();
}

}  // namespace svyatolist
