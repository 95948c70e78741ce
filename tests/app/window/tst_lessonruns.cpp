/*
 * Tests how the main window keeps, saves and adds back the lesson's runs, and how file problems
 * reach the user. A run is kept once, when it finishes or is cut short by Clear, another cross,
 * undo or closing the window. Saving goes through the window's result files, and adding files
 * merges their runs without counting a run twice. Bad, hostile, special or many files must add
 * nothing from themselves, leave the kept runs as they were and be described in a plain, bounded
 * message box. Modal dialogs are driven by zero-delay timers that run inside their event loops.
 */
#include "helpers.h"
#include "runlog/resultfile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace testing;

namespace {

// Enough rounds of the sixteen cells for a 9:3:3:1 run to end.
ScriptedDraws gridDraws()
{
    return cellsInTurn(72);
}

// A kept run as "cross:draws:finished" or "cross:draws:cut".
QStringList kept(const runlog::RunLog &log)
{
    // Each run becomes cross, draws and ending, so a finished 9:3:3:1 run of 1141 draws reads
    // "1:1141:finished".
    QStringList out;
    for (const runlog::Run &run : log.runs())
        out << QStringLiteral("%1:%2:%3").arg(run.cross).arg(run.draws()).arg(run.finished ? "finished" : "cut");
    return out;
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened reads as an empty array, so a comparison on it fails instead of
    // crashing.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestLessonRuns : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void runsAreKept_data();
    void runsAreKept();
    void savedRunsComeBackOnce();
    void hostileFileAddsNothing();
    void fileTextIsShownPlain_data();
    void fileTextIsShownPlain();
    void manyBadFilesStayOnScreen();
#ifdef Q_OS_UNIX
    void specialFilesAreNotWaitedOn();
#endif
    void typedNameWithoutSuffixAsksBeforeReplacing();
    void failedSaveIsSaid();
    void menuOffersTheFile();

private:
    // Opens the window and finishes a 9:3:3:1 run in it; saved to `name` in `dir` when
    // given one: its path.
    QString finishedRun(const QTemporaryDir &dir, const QString &name = {});

    std::unique_ptr<MainWindow> window;
};

// Returns an empty path when the window does not open, when no name is given, or when saving
// fails. Whenever the window opened, it stays open with the finished run in it for the caller.
QString TestLessonRuns::finishedRun(const QTemporaryDir &dir, const QString &name)
{
    if (!openWindow(window, gridDraws()))
        return {};
    for (const char *action : {"c1", "compute", "finish"})
        act(*window, action);
    if (name.isEmpty())
        return {};
    const QString path = dir.filePath(name);
    return window->resultFiles().save(path) ? path : QString();
}

void TestLessonRuns::cleanup()
{
    // Message boxes and menus a failed check left open are closed before the window is destroyed.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget) || qobject_cast<QMenu *>(widget))
            widget->close();
    }
    window.reset();
}

void TestLessonRuns::runsAreKept_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("a run that ends") << QStringList{"c1", "compute", "finish"} << QStringList{"1:1141:finished"};
    QTest::newRow("cut short by Clear") << QStringList{"c1", "compute", "tick*5", "clear"} << QStringList{"1:5:cut"};
    QTest::newRow("cut short by another cross") << QStringList{"c1", "compute", "tick*7", "c3"}
                                                << QStringList{"1:7:cut"};
    QTest::newRow("cut short by closing the window") << QStringList{"c2", "compute", "tick*9", "close"}
                                                     << QStringList{"2:9:cut"};
    QTest::newRow("a run that ended, then Clear") << QStringList{"c1", "compute", "finish", "clear"}
                                                  << QStringList{"1:1141:finished"};
    // Undo brings back the run cut short by Clear, and finishing it replaces its record instead of
    // adding a second one.
    QTest::newRow("cut short, brought back, finished: one run")
        << QStringList{"c1", "compute", "tick*5", "clear", "undo", "compute", "finish"} << QStringList{"1:1141:finished"};
    // Five draws, then three more after undo, give a single record of eight draws.
    QTest::newRow("cut short, brought back, cut short again: one run")
        << QStringList{"c1", "compute", "tick*5", "c0", "undo", "compute", "tick*3", "clear"} << QStringList{"1:8:cut"};
    QTest::newRow("finished, brought back, replaced again: one run")
        << QStringList{"c1", "compute", "finish", "clear", "undo", "clear", "close"} << QStringList{"1:1141:finished"};
    // Clear cuts the four-draw run, and undo cuts the six-draw run that followed while bringing
    // back the first one, so both are kept.
    QTest::newRow("a run cut short by undo, another brought back")
        << QStringList{"c1", "compute", "tick*4", "clear", "compute", "tick*6", "undo"}
        << QStringList{"1:4:cut", "1:6:cut"};
    QTest::newRow("two runs of a lesson") << QStringList{"c1", "compute", "finish", "clear", "compute", "tick*3", "c4"}
                                          << QStringList{"1:1141:finished", "1:3:cut"};
    // Runs without draws leave no record, even when closing the window ends them.
    QTest::newRow("Clear and crosses without draws") << QStringList{"c1", "clear", "c2", "c0", "close"} << QStringList{};
}

// Every run with draws is kept once: when it ends, or when a reset, undo or closing
// cuts it short; a run that undo brings back keeps its one record.
void TestLessonRuns::runsAreKept()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, runs);
    QVERIFY(openWindow(window, gridDraws()));
    for (const QString &action : actions) {
        act(*window, action);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(kept(window->session().runLog()), runs);
    for (const runlog::Run &run : window->session().runLog().runs()) {
        QVERIFY(run.ended.isValid());
        // Each run's end time must be valid and within a day of now.
        QVERIFY(qAbs(run.ended.secsTo(QDateTime::currentDateTime())) < 24 * 3600);
        // No row changes the pace, so every kept run records Normal.
        QCOMPARE(run.pace, sim::Pace::Normal);
    }
}

// Saved, then added back: the lesson's own file, or one file given twice, counts each run
// once, and says so; another lesson's window takes the runs in.
void TestLessonRuns::savedRunsComeBackOnce()
{
    QVERIFY(openWindow(window, gridDraws()));
    // Leaves two records: the finished run of 1141 draws and a ten-draw run cut short by the
    // second Clear.
    for (const char *action : {"c1", "compute", "finish", "clear", "compute", "tick*10", "clear"})
        act(*window, action);
    QTemporaryDir dir;
    const QString path = dir.filePath("урок.csv");
    QVERIFY(window->resultFiles().save(path));
    QVERIFY2(window->announcement().contains(QDir::toNativeSeparators(path)), qPrintable(window->announcement()));
    const QList<runlog::Run> before = window->session().runLog().runs();
    QCOMPARE(before.size(), 2);
    // The same file twice adds nothing, because its runs are already kept. The message still names
    // both copies.
    QVERIFY(window->resultFiles().add({path, path}));
    QCOMPARE(window->session().runLog().runs(), before);
    QCOMPARE(window->announcement(),
             QStringLiteral("Добавени опити: 0. Вече добавените опити от „урок.csv“, „урок.csv“ не са преброени втори път."));

    // A fresh window without draws. Adding the file twice there brings in the two runs once each.
    QVERIFY(openWindow(window));
    QVERIFY(window->resultFiles().add({path, path}));
    QCOMPARE(window->session().runLog().runs(), before);
    // The pool for cross 1 counts only the finished run: one run of 1141 draws. The ten-draw cut
    // run is not in it.
    QCOMPARE(window->session().runLog().pool(1)->runs, 1LL);
    QCOMPARE(window->session().runLog().pool(1)->draws(), 1141LL);
}

// A file that is not whole adds nothing, says which file and line, and leaves the kept
// runs alone; a good file given with it is still added.
void TestLessonRuns::hostileFileAddsNothing()
{
    QTemporaryDir dir;
    const QString good = finishedRun(dir, "добър.csv");
    QVERIFY(!good.isEmpty());
    const QString bad = dir.filePath("прекъснат.csv");
    // Dropping the last 40 bytes of a good file leaves it incomplete, and the problem is expected
    // on its third line.
    QVERIFY(writeFile(bad, contents(good).chopped(40)));

    // The first window's runs are taken before openWindow replaces that window, so they serve as
    // the expected result of adding the good file.
    const QList<runlog::Run> before = window->session().runLog().runs();
    QVERIFY(openWindow(window));
    QVERIFY(!window->resultFiles().add({bad}));
    QVERIFY(window->session().runLog().runs().isEmpty());
    QVERIFY2(window->resultFiles().problem().startsWith(QStringLiteral("Файлът „%1“ не е добавен: на ред 3 ").arg(QDir::toNativeSeparators(bad))),
             qPrintable(window->resultFiles().problem()));
    auto *box = window->findChild<QMessageBox *>("fileProblem");
    QVERIFY(box);
    QCOMPARE(box->text(), window->resultFiles().problem());
    box->close();

    // With a bad file first, the call as a whole reports failure, yet the good file's runs are
    // still added.
    QVERIFY(!window->resultFiles().add({bad, good}));
    QCOMPARE(window->session().runLog().runs(), before);
}

// What a file holds reaches the message as plain text, escaped and cut short: no markup
// is rendered, no resource loaded, no direction reversed, no megabyte echoed.
void TestLessonRuns::fileTextIsShownPlain_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("shown");
    QTest::newRow("markup") << QByteArray("<h1>9:3:3:1</h1>") << "„<h1>9:3:3:1</h1>“";
    QTest::newRow("an image from a device") << QByteArray("<img src=/dev/zero>") << "„<img src=/dev/zero>“";
    QTest::newRow("right-to-left override") << QByteArray("1:3:3:9\xe2\x80\xae") << "„1:3:3:9\\u{202e}“";
    QTest::newRow("escape and bell") << QByteArray("a\x1b[2Jb\x07") << "„a\\e[2Jb\\a“";
    QTest::newRow("a cell of three megabytes") << QByteArray(3 * 1024 * 1024, 'x') << "„" + QString(60, 'x') + "…“";
}

void TestLessonRuns::fileTextIsShownPlain()
{
    QFETCH(QByteArray, cell);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString path = finishedRun(dir, "чужд.csv");
    QVERIFY(!path.isEmpty());
    // The third cell of the file's second line is replaced with the row's bytes, and the file is
    // written back.
    QList<QByteArray> lines = contents(path).split('\n');
    QList<QByteArray> cells = lines[1].split(',');
    cells[2] = cell;
    lines[1] = cells.join(',');
    QVERIFY(writeFile(path, lines.join('\n')));

    QVERIFY(openWindow(window));
    QVERIFY(!window->resultFiles().add({path}));
    QVERIFY2(window->resultFiles().problem().endsWith(QStringLiteral("на ред 2 няма вариант %1.").arg(shown)), qPrintable(window->resultFiles().problem()));
    auto *box = window->findChild<QMessageBox *>("fileProblem");
    QVERIFY(box);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), window->resultFiles().problem());
    // On screen whole, its button among it.
    QVERIFY(box->sizeHint().width() < 1000);
    box->close();
}

// Many bad files: the box names a few, counts the rest and keeps every one under its
// details; it stays a box that fits a screen.
void TestLessonRuns::manyBadFilesStayOnScreen()
{
    QVERIFY(openWindow(window));
    QTemporaryDir dir;
    QStringList paths;
    // 300 small files all fail. The box's text then has four lines, naming three files and
    // counting the other 297. Its details have 300 lines, one per file.
    for (int i = 0; i < 300; ++i) {
        paths << dir.filePath(QStringLiteral("лош-%1.csv").arg(i));
        QVERIFY(writeFile(paths.last(), "a,b\r\n"));
    }
    QVERIFY(!window->resultFiles().add(paths));
    auto *box = window->findChild<QMessageBox *>("fileProblem");
    QVERIFY(box);
    QCOMPARE(box->text().count(QLatin1Char('\n')), 3);
    QVERIFY(box->text().endsWith(QStringLiteral("Още 297 файла не са добавени.")));
    QCOMPARE(box->detailedText().count(QLatin1Char('\n')), 299);
    QVERIFY2(box->sizeHint().height() < 600, qPrintable(QString::number(box->sizeHint().height())));
    box->close();
}

#ifdef Q_OS_UNIX
// A FIFO among the files is refused without being waited on, and the good file after it
// is still read.
void TestLessonRuns::specialFilesAreNotWaitedOn()
{
    QTemporaryDir dir;
    const QString good = finishedRun(dir, "добър.csv");
    QVERIFY(!good.isEmpty());
    const QList<runlog::Run> runs = window->session().runLog().runs();
    const QString fifo = dir.filePath("тръба.csv");
    // 0600 lets only the owner read and write the FIFO. mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    QVERIFY(openWindow(window));
    // The FIFO and /dev/zero are refused in the order given, without being read. The good file
    // after them is still added, so the runs equal the first window's.
    QVERIFY(!window->resultFiles().add({fifo, QStringLiteral("/dev/zero"), good}));
    QCOMPARE(window->session().runLog().runs(), runs);
    QCOMPARE(window->resultFiles().problem(),
             QStringLiteral("Файлът „%1“ не е прочетен: това не е обикновен файл.\n"
                            "Файлът „/dev/zero“ не е прочетен: това не е обикновен файл.").arg(fifo));
}
#endif

// A name typed without ".csv" is saved with it; when that file exists, the user is asked
// first, and "No" leaves it as it was.
void TestLessonRuns::typedNameWithoutSuffixAsksBeforeReplacing()
{
    QTemporaryDir dir;
    // No name is given, so the run is finished but not saved; the save below happens through the
    // dialog.
    finishedRun(dir);
    const QString existing = dir.filePath("results.csv");
    QVERIFY(writeFile(existing, "old contents"));
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString asked;
        // The outer timer fires inside the file dialog's modal loop and picks a name without the
        // suffix. It then queues the inner timer and accepts the dialog. The inner timer finds the
        // overwrite question, records its text and clicks this pass's answer.
        QTimer::singleShot(0, window.get(), [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(dir.filePath("results"));
            QTimer::singleShot(0, window.get(), [&] {
                auto *box = window->findChild<QMessageBox *>("confirmOverwrite");
                QVERIFY(box);
                asked = box->text();
                box->button(answer)->click();
            });
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window->resultFiles().chooseSaveFile();
        QCOMPARE(asked, QStringLiteral("Файлът „results.csv“ вече съществува. Да бъде ли заменен?"));
        // After No the old bytes are untouched. After Yes the file starts with the three bytes
        // every saved results file begins with.
        if (answer == QMessageBox::No)
            QCOMPARE(contents(existing), QByteArray("old contents"));
        else
            QVERIFY(contents(existing).startsWith("\xEF\xBB\xBF"));
    }
}

void TestLessonRuns::failedSaveIsSaid()
{
    QVERIFY(openWindow(window));
    QTemporaryDir dir;
    // The folder in the path does not exist, so saving must fail, say which path, and create no
    // file.
    const QString path = dir.filePath("няма такава папка/урок.csv");
    QVERIFY(!window->resultFiles().save(path));
    QVERIFY2(window->resultFiles().problem().startsWith(QStringLiteral("Резултатите не са запазени във файла „%1“: ").arg(QDir::toNativeSeparators(path))),
             qPrintable(window->resultFiles().problem()));
    QVERIFY(!QFile::exists(path));
}

void TestLessonRuns::menuOffersTheFile()
{
    QVERIFY(openWindow(window));
    QCOMPARE(window->resultFiles().saveAction()->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(window->resultFiles().saveAction()->text(), QStringLiteral("Запази резултатите…"));
    QCOMPARE(window->resultFiles().addAction()->text(), QStringLiteral("Добави резултати от файл…"));
    // Being among the window's own actions lets the Save shortcut work without the menu open.
    QVERIFY(window->actions().contains(window->resultFiles().saveAction()));
    // The context event is sent straight to the window at the chart area's centre, which is how
    // the chart's menu is built for this check.
    QContextMenuEvent event(QContextMenuEvent::Mouse, window->chartArea().center(),
                            window->mapToGlobal(window->chartArea().center()));
    QApplication::sendEvent(window.get(), &event);
    auto *menu = window->findChild<QMenu *>("chartMenu");
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(window->resultFiles().saveAction()));
    QVERIFY(menu->actions().contains(window->resultFiles().addAction()));
}

MORVADEL_WINDOW_TEST_MAIN(TestLessonRuns)
#include "tst_lessonruns.moc"
