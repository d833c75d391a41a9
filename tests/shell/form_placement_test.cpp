// TFormPlacement on real (offscreen) windows: restore at each showing, save on close, the
// minimum outer size, the placement file kept and replaced atomically, write errors.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "report/messages.h"
#include "shell/form_placement.h"

using svyatolist::TFormPlacement;

namespace {

// A window that restores its placement at the start of each showing, as the main window does.
class PlacedForm : public QWidget {
  public:
    explicit PlacedForm(const QString& ini) : placement(this, ini, QStringLiteral("TForm1"), this) {
        placement.setMinTrackSize(QSize(300, 480));
        resize(400, 500);
    }
    TFormPlacement placement;
    int restores = 0;

  protected:
    void showEvent(QShowEvent* event) override {
        ++restores;
        placement.RestoreFormPlacement();
        QWidget::showEvent(event);
    }
};

void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QMargins Frame(const QWidget& w) {
    const QRect f = w.frameGeometry();
    const QRect g = w.geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                    f.bottom() - g.bottom());
}

void ShowAndWait(QWidget& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w) || w.isMinimized());
}

}  // namespace

class FormPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        ini_ = dir_->filePath(QStringLiteral("cfg/svyatolist/svyatolist.ini"));
    }

    void defaultPath();
    void noFileOpensNormalAndSaveWritesKeysInOrder();
    void normPosGivesOuterRect();
    void showStates_data();
    void showStates();
    void rectNotApplied_data();
    void rectNotApplied();
    void offScreenMovedOntoScreen();
    void minimumOuterSize();
    void returnFromHiddenRestoresTheFile();
    void saveKeepsOtherContentAndReplacesAtomically();
    void saveWhileMaximisedOrHiddenKeepsNormalRect();
    void unwritableFolder();
    void destroyedSavesOnlyWithoutEarlierSave();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString ini_;
};

void FormPlacementTest::defaultPath() {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
    QCOMPARE(TFormPlacement::DefaultIniPath(), dir_->path() + "/svyatolist/svyatolist.ini");
    if (old.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", old);
    }
}

void FormPlacementTest::noFileOpensNormalAndSaveWritesKeysInOrder() {
    PlacedForm form(ini_);
    ShowAndWait(form);
    QCOMPARE(form.restores, 1);
    QVERIFY(!form.isMinimized());
    QVERIFY(!form.isMaximized());
    QCOMPARE(form.size(), QSize(400, 500));
    QVERIFY(!QFile::exists(ini_));  // a restore writes nothing
    form.placement.SaveFormPlacement();
    const QRect f = form.frameGeometry();
    const QByteArray expected = QStringLiteral(
                                    "[TForm1]\nFlags=0\nShowCmd=1\nMinMaxPos=-1,-1,-1,-1\n"
                                    "NormPos=%1,%2,%3,%4\n")
                                    .arg(f.left())
                                    .arg(f.top())
                                    .arg(f.left() + f.width())
                                    .arg(f.top() + f.height())
                                    .toUtf8();
    QCOMPARE(ReadText(ini_), expected);
}

void FormPlacementTest::normPosGivesOuterRect() {
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "[TForm1]\nFlags=0\nShowCmd=1\nMinMaxPos=-1,-1,-1,-1\nNormPos=10,20,400,600\n");
    PlacedForm form(ini_);
    ShowAndWait(form);
    qInfo() << "frame margins" << Frame(form);
    QCOMPARE(form.frameGeometry(), QRect(10, 20, 390, 580));
    QCOMPARE(form.size(), QSize(390, 580).shrunkBy(Frame(form)));
    form.placement.SaveFormPlacement();
    QVERIFY(ReadText(ini_).contains("NormPos=10,20,400,600\n"));
}

void FormPlacementTest::showStates_data() {
    QTest::addColumn<QByteArray>("showCmd");
    QTest::addColumn<int>("state");
    QTest::newRow("1 normal") << QByteArray("1") << 0;
    QTest::newRow("2 minimised") << QByteArray("2") << 1;
    QTest::newRow("6 minimised") << QByteArray("6") << 1;
    QTest::newRow("3 maximised") << QByteArray("3") << 2;
    QTest::newRow("0x3 maximised") << QByteArray("0x3") << 2;
    QTest::newRow("bad: normal") << QByteArray("three") << 0;
}

void FormPlacementTest::showStates() {
    QFETCH(QByteArray, showCmd);
    QFETCH(int, state);
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "[TForm1]\nShowCmd=" + showCmd + "\nNormPos=10,20,400,600\n");
    PlacedForm form(ini_);
    ShowAndWait(form);
    QCOMPARE(form.isMinimized(), state == 1);
    QCOMPARE(form.isMaximized(), state == 2);
    form.placement.SaveFormPlacement();
    const QByteArray text = ReadText(ini_);
    QVERIFY2(text.contains("ShowCmd=" +
                           QByteArray::number(state == 0   ? 1
                                              : state == 1 ? 2
                                                           : 3) +
                           "\n"),
             text.constData());
    // The normal rectangle stays the file's, whatever the state.
    QVERIFY2(text.contains("NormPos=10,20,400,600\n"), text.constData());
}

void FormPlacementTest::rectNotApplied_data() {
    QTest::addColumn<QByteArray>("normPos");
    QTest::newRow("right equals left") << QByteArray("400,20,400,600");
    QTest::newRow("right below left") << QByteArray("500,20,400,600");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("words no numbers: current edges") << QByteArray("a,b,c,d");
}

void FormPlacementTest::rectNotApplied() {
    QFETCH(QByteArray, normPos);
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "[TForm1]\nNormPos=" + normPos + "\n");
    PlacedForm form(ini_);
    form.move(30, 40);
    ShowAndWait(form);
    QCOMPARE(form.size(), QSize(400, 500));
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(30, 40));
}

void FormPlacementTest::offScreenMovedOntoScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "[TForm1]\nNormPos=" + QByteArray::number(area.right() + 5000) + ",40," +
                        QByteArray::number(area.right() + 5000 + 320) + ",540\n");
    PlacedForm form(ini_);
    ShowAndWait(form);
    const QRect f = form.frameGeometry();
    QCOMPARE(f.size(), QSize(320, 500));
    QVERIFY2(
        area.contains(f),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())));
    QCOMPARE(f.top(), 40);
    QCOMPARE(f.right(), area.right());  // the nearest place inside the area
}

void FormPlacementTest::minimumOuterSize() {
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "[TForm1]\nNormPos=0,0,100,100\n");
    PlacedForm form(ini_);
    ShowAndWait(form);
    QCOMPARE(form.minimumSize().grownBy(Frame(form)), QSize(300, 480));
    QCOMPARE(form.frameGeometry().size(), QSize(300, 480));
    form.resize(10, 10);
    QCOMPARE(form.frameGeometry().size(), QSize(300, 480));
}

void FormPlacementTest::returnFromHiddenRestoresTheFile() {
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "[TForm1]\nNormPos=10,20,400,600\n");
    PlacedForm form(ini_);
    ShowAndWait(form);
    form.move(200, 100);
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(200, 100));
    form.hide();
    ShowAndWait(form);
    QCOMPARE(form.restores, 2);
    QCOMPARE(form.frameGeometry(), QRect(10, 20, 390, 580));
}

void FormPlacementTest::saveKeepsOtherContentAndReplacesAtomically() {
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "; mine\n[Other]\nx=1\n[tform1]\nShowCmd=1\nExtra=keep\n");
    QFile before(ini_);
    QVERIFY(before.open(QIODevice::ReadOnly));  // an open reader keeps the old file
    struct stat oldStat {};
    QCOMPARE(::stat(QFile::encodeName(ini_).constData(), &oldStat), 0);

    PlacedForm form(ini_);
    ShowAndWait(form);
    form.placement.SaveFormPlacement();
    const QRect f = form.frameGeometry();
    QCOMPARE(ReadText(ini_),
             QStringLiteral("; mine\n[Other]\nx=1\n[tform1]\nShowCmd=1\nExtra=keep\nFlags=0\n"
                            "MinMaxPos=-1,-1,-1,-1\nNormPos=%1,%2,%3,%4\n")
                 .arg(f.left())
                 .arg(f.top())
                 .arg(f.right() + 1)
                 .arg(f.bottom() + 1)
                 .toUtf8());
    // The new file was put in place by a rename: a new file, the old one untouched.
    struct stat newStat {};
    QCOMPARE(::stat(QFile::encodeName(ini_).constData(), &newStat), 0);
    QVERIFY(newStat.st_ino != oldStat.st_ino);
    QCOMPARE(before.readAll(),
             QByteArray("; mine\n[Other]\nx=1\n[tform1]\nShowCmd=1\nExtra=keep\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(ini_).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("svyatolist.ini")});
}

void FormPlacementTest::saveWhileMaximisedOrHiddenKeepsNormalRect() {
    QDir().mkpath(QFileInfo(ini_).absolutePath());
    WriteText(ini_, "[TForm1]\nNormPos=10,20,400,600\n");
    PlacedForm form(ini_);
    ShowAndWait(form);
    form.showMaximized();
    QTRY_VERIFY(form.isMaximized());
    form.placement.SaveFormPlacement();
    QByteArray text = ReadText(ini_);
    QVERIFY2(text.contains("ShowCmd=3\n") && text.contains("NormPos=10,20,400,600\n"),
             text.constData());
    form.showNormal();
    QTRY_VERIFY(!form.isMaximized());
    form.hide();  // hidden to the notification area
    form.placement.SaveFormPlacement();
    text = ReadText(ini_);
    QVERIFY2(text.contains("ShowCmd=1\n") && text.contains("NormPos=10,20,400,600\n"),
             text.constData());
}

void FormPlacementTest::unwritableFolder() {
    // A file where the folder should be: the folder cannot be made (this holds for root too).
    WriteText(dir_->filePath("cfg"), "not a folder");
    PlacedForm form(ini_);
    ShowAndWait(form);
    try {
        form.placement.SaveFormPlacement();
        QFAIL("no error");
    } catch (const svyatolist::Error& e) {
        QCOMPARE(QString::fromStdString(e.what()), "Unable to write to " + ini_);
    }
    // A folder in place of the file itself.
    const QString asFolder = dir_->filePath("asfolder.ini");
    QVERIFY(QDir().mkpath(asFolder));
    TFormPlacement other(&form, asFolder, QStringLiteral("TForm1"));
    QVERIFY_THROWS_EXCEPTION(svyatolist::Error, other.SaveFormPlacement());
    QVERIFY(QFileInfo(asFolder).isDir());
}

void FormPlacementTest::destroyedSavesOnlyWithoutEarlierSave() {
    {
        PlacedForm form(ini_);
        ShowAndWait(form);
        QVERIFY(!form.placement.savedSinceRestore());
        form.placement.FormDestroyed();  // no save since the restore: saves
        QVERIFY(QFile::exists(ini_));
    }
    QVERIFY(QFile::remove(ini_));
    {
        PlacedForm form(ini_);
        ShowAndWait(form);
        form.placement.SaveFormPlacement();
        QVERIFY(QFile::remove(ini_));
        form.placement.FormDestroyed();  // saved already: nothing written
        QVERIFY(!QFile::exists(ini_));
        form.hide();
        ShowAndWait(form);  // a new restore: the next destruction saves again
        form.placement.FormDestroyed();
        QVERIFY(QFile::exists(ini_));
    }
}

QTEST_MAIN(FormPlacementTest)
#include "form_placement_test.moc"
