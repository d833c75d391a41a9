// TMemo: the multi-line, read-only text of the listing, kept as a list of lines. Text that
// holds line breaks becomes several lines; the view wraps long lines at its width. The
// selection stays visible while the memo has no focus.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace svyatolist {

class TMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit TMemo(QWidget* parent = nullptr);

    // Lines.Clear, Lines.Insert, Lines.Add.
    void Clear();
    void Insert(int index, const QString& line);
    void Add(const QString& text);

    const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& lines);

  signals:
    // After every change of the lines.
    void LinesChanged();

  private:
    static QStringList Split(const QString& text);
    void Refill();

    QStringList lines_;
};

}  // namespace svyatolist
