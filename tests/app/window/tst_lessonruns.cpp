#include "helpers.h"
#include "resultfile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace testing;

namespace {

// Sixteen cells in grid order: 9:3:3:1's classes in their ratio.
QList<int> grid(int times)
{
    QList<int> out;
    for (int i = 0; i < times; ++i) {
        for (int cell = 0; cell < sim::CellCount; ++cell)
            out << cell;
    }
    return out;
}

ScriptedDraws gridDraws()
{
    const QList<int> cells = grid(72);
    return ScriptedDraws{{cells.begin(), cells.end()}};
}

// A kept run as "cross:draws:finished" or "cross:draws:cut".
QStringList kept(const runlog::RunLog &log)
{
    QStringList out;
    for (const runlog::Run &run : log.runs())
        out << QStringLiteral("%1:%2:%3").arg(run.cross).arg(run.draws()).arg(run.finished ? "finished" : "cut");
    return out;
}

} // namespace

class TestLessonRuns : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void runsAreKept_data();
    void runsAreKept();
    void savedRunsComeBack();
    void hostileFileAddsNothing();
    void failedSaveIsSaid();
    void menuOffersTheFile();

private:
    std::unique_ptr<Morvadel> window;
};

void TestLessonRuns::cleanup()
{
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
    QTest::newRow("cut short, brought back, finished: one run")
        << QStringList{"c1", "compute", "tick*5", "clear", "undo", "compute", "finish"} << QStringList{"1:1141:finished"};
    QTest::newRow("cut short, brought back, cut short again: one run")
        << QStringList{"c1", "compute", "tick*5", "c0", "undo", "compute", "tick*3", "clear"} << QStringList{"1:8:cut"};
    QTest::newRow("finished, brought back, replaced again: one run")
        << QStringList{"c1", "compute", "finish", "clear", "undo", "clear", "close"} << QStringList{"1:1141:finished"};
    QTest::newRow("a run cut short by undo, another brought back")
        << QStringList{"c1", "compute", "tick*4", "clear", "compute", "tick*6", "undo"}
        << QStringList{"1:4:cut", "1:6:cut"};
    QTest::newRow("two runs of a lesson") << QStringList{"c1", "compute", "finish", "clear", "compute", "tick*3", "c4"}
                                          << QStringList{"1:1141:finished", "1:3:cut"};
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
    QCOMPARE(kept(window->runLog()), runs);
    for (const runlog::Run &run : window->runLog().runs()) {
        QVERIFY(run.ended.isValid());
        QVERIFY(qAbs(run.ended.secsTo(QDateTime::currentDateTime())) < 24 * 3600);
        QCOMPARE(run.pace, sim::Pace::Normal);
    }
}

// Saved, then added back from two files: every run is kept twice, the pools doubled.
void TestLessonRuns::savedRunsComeBack()
{
    QVERIFY(openWindow(window, gridDraws()));
    for (const char *action : {"c1", "compute", "finish", "clear", "compute", "tick*10", "clear"})
        act(*window, action);
    QTemporaryDir dir;
    const QString path = dir.filePath("урок.csv");
    QVERIFY(window->saveResults(path));
    QVERIFY2(window->announcement().contains(QDir::toNativeSeparators(path)), qPrintable(window->announcement()));
    const QList<runlog::Run> before = window->runLog().runs();
    QCOMPARE(before.size(), 2);
    QVERIFY(window->addResults({path, path}));
    QCOMPARE(window->runLog().runs(), before + before + before);
    QCOMPARE(window->runLog().pool(1)->runs, 3);
    QCOMPARE(window->runLog().pool(1)->draws(), 3 * 1141);
}

// A file that is not whole adds nothing, says which file and line, and leaves the kept
// runs alone; a good file given with it is still added.
void TestLessonRuns::hostileFileAddsNothing()
{
    QVERIFY(openWindow(window, gridDraws()));
    for (const char *action : {"c1", "compute", "finish"})
        act(*window, action);
    QTemporaryDir dir;
    const QString good = dir.filePath("добър.csv");
    QVERIFY(window->saveResults(good));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString bad = dir.filePath("прекъснат.csv");
    QFile cut(bad);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.chopped(40));
    cut.close();

    const QList<runlog::Run> before = window->runLog().runs();
    QVERIFY(!window->addResults({bad}));
    QCOMPARE(window->runLog().runs(), before);
    QVERIFY2(window->fileProblem().startsWith(QStringLiteral("Файлът „%1“ не е добавен: ред 3: ").arg(QDir::toNativeSeparators(bad))),
             qPrintable(window->fileProblem()));
    auto *box = window->findChild<QMessageBox *>("fileProblem");
    QVERIFY(box);
    QCOMPARE(box->text(), window->fileProblem());
    box->close();

    QVERIFY(!window->addResults({bad, good}));
    QCOMPARE(window->runLog().runs(), before + before);
}

void TestLessonRuns::failedSaveIsSaid()
{
    QVERIFY(openWindow(window));
    QTemporaryDir dir;
    const QString path = dir.filePath("няма такава папка/урок.csv");
    QVERIFY(!window->saveResults(path));
    QVERIFY2(window->fileProblem().startsWith(QStringLiteral("Резултатите не са запазени във файла „%1“: ").arg(QDir::toNativeSeparators(path))),
             qPrintable(window->fileProblem()));
    QVERIFY(!QFile::exists(path));
}

void TestLessonRuns::menuOffersTheFile()
{
    QVERIFY(openWindow(window));
    QCOMPARE(window->saveAction()->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(window->saveAction()->text(), QStringLiteral("Запази резултатите…"));
    QCOMPARE(window->addFilesAction()->text(), QStringLiteral("Добави резултати от файл…"));
    QVERIFY(window->actions().contains(window->saveAction()));
    QContextMenuEvent event(QContextMenuEvent::Mouse, window->chartArea().center(),
                            window->mapToGlobal(window->chartArea().center()));
    QApplication::sendEvent(window.get(), &event);
    auto *menu = window->findChild<QMenu *>("chartMenu");
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(window->saveAction()));
    QVERIFY(menu->actions().contains(window->addFilesAction()));
}

MORVADEL_WINDOW_TEST_MAIN(TestLessonRuns)
#include "tst_lessonruns.moc"
