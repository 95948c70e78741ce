#include "helpers.h"
#include "lesson/lessonscene.h"
#include "lesson/lessonview.h"
#include "results/results.h"
#include "runlog/resultfile.h"
#include "simulation/genetics.h"
#include "words/chartdescription.h"
#include "words/crosswords.h"
#include "words/lessonwords.h"

#include <QAccessible>
#include <QTemporaryDir>

#include <memory>

using namespace testing;

namespace {

// The sixteen cells in turn, as often as a run can need.
ScriptedDraws everyCellInTurn()
{
    return cellsInTurn(layout::MaxDraws / sim::CellCount + 1);
}

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// The crosses beyond the window's five variants, each run as a pupil runs one: chosen from
// the menu, its square in the grid box and the lesson view, the run to its end, the
// verdict, the copy and the file.
class TestOtherCrosses : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { window.reset(); }
    void aWholeRun_data();
    void aWholeRun();
    void undoGoesBetweenVariantsAndOtherCrosses();

private:
    std::unique_ptr<MainWindow> window;
};

void TestOtherCrosses::aWholeRun_data()
{
    QTest::addColumn<int>("cross");
    for (int cross = int(sim::CrossTable.size()); cross < sim::CrossCount; ++cross)
        QTest::newRow(sim::crossCaption(cross).data()) << cross;
}

void TestOtherCrosses::aWholeRun()
{
    QFETCH(int, cross);
    QVERIFY(openWindow(window, everyCellInTurn()));
    const sim::genetics::Square square = sim::genetics::squareOf(sim::genetics::Lessons[cross]);
    act(*window, QStringLiteral("c%1").arg(cross));

    // Chosen: no button checked, the cross named in the caption, its square shown and
    // explained, a bar for each of its classes.
    for (int i = 0; i < layout::Option1Count; ++i)
        QVERIFY(!window->crossButton(i)->isChecked());
    QVERIFY(window->runActions().cross(cross)->isChecked() || !window->runActions().cross(cross)->isCheckable());
    QVERIFY2(window->windowTitle().endsWith(QStringLiteral(" – ") + lessonwords::crossTitle(cross)),
             qPrintable(window->windowTitle()));
    QCOMPARE(window->gridBox()->picture(), cross + 1);
    QVERIFY(window->gridBox()->isVisible());
    QCOMPARE(window->gridBox()->toolTip(), crosswords::explanation(cross));
    const QString description = QAccessible::queryAccessibleInterface(window->gridBox())->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("От %1-те клетки").arg(square.cells.size())), qPrintable(description));
    QVERIFY(description.endsWith(crosswords::explanation(cross)));
    const sim::Chart &chart = window->session().chart();
    QCOMPARE(chart.cross(), cross);
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        QCOMPARE(chart.hasClass(bar), bar < square.classes.size());
        if (bar < square.classes.size())
            QCOMPARE(chartdescription::className(chart, bar), square.classes[bar]);
    }
    QVERIFY(runState(*window) == RunState::Ready);

    // The lesson view: the square of its own size, its explanation until the run speaks.
    window->showLessonView(true);
    LessonView *view = window->lessonView();
    QVERIFY(view);
    QCOMPARE(view->sceneLayout().squareColumns, square.columns() + 1);
    QCOMPARE(view->sceneLayout().squareRows, square.rows() + 1);
    QCOMPARE(view->itemCount(), int(square.cells.size() + square.classes.size()));
    QCOMPARE(view->sceneLayout().footerText, crosswords::explanation(cross));
    QCOMPARE(view->windowTitle(), QStringLiteral("Изглед за урок – ") + window->windowTitle());

    // The run to its end, its last draw lit in a cell of the class it hit.
    act(*window, "compute");
    QVERIFY(finishRun(*window) > 0);
    QCOMPARE(runState(*window), RunState::Finished);
    QVERIFY(chart.finished());
    const int lit = lesson::squareCellOfDraw(cross, chart.lastCell());
    QVERIFY(lit >= 0 && lit < square.cells.size());
    QCOMPARE(square.cells[lit].phenotype, chart.hitClass());
    QCOMPARE(chart.hitClass(), chart.finishedClass());
    const QString summary = chartdescription::runSummary(chart, window->locale());
    QVERIFY(!summary.isEmpty());
    QCOMPARE(window->announcer().text(), summary);
    QVERIFY(view->sceneLayout().footerText.startsWith(summary));

    // Every cell of the square is lit by as many of the sixteen draws.
    QList<int> litTimes(square.cells.size());
    for (int cell = 0; cell < sim::CellCount; ++cell)
        ++litTimes[lesson::squareCellOfDraw(cross, cell)];
    QCOMPARE(litTimes.count(int(sim::CellCount / square.cells.size())), square.cells.size());

    // The copy names the cross and its classes; the file keeps the run and reads back.
    const QString copied = results::asText(chart, window->locale(), window->session().pool());
    QVERIFY2(copied.contains(utf8(sim::crossCaption(cross))), qPrintable(copied));
    for (const QString &name : square.classes)
        QVERIFY2(copied.contains(name), qPrintable(name));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("урок.csv"));
    QVERIFY(window->resultFiles().save(path));
    const resultfile::Read read = resultfile::load(path, results::fileRules());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.runs, window->session().runLog().runs());
    QCOMPARE(read.runs.size(), 1);
    QCOMPARE(read.runs.first().cross, cross);
}

// Undo brings back a cross of another lesson as it was, and a variant with its button.
void TestOtherCrosses::undoGoesBetweenVariantsAndOtherCrosses()
{
    QVERIFY(openWindow(window, everyCellInTurn()));
    for (const char *action : {"c11", "compute", "tick*30", "c1"})
        act(*window, action);
    QVERIFY(window->crossButton(1)->isChecked());
    QVERIFY(!window->windowTitle().contains(QStringLiteral("9:7")));
    act(*window, "undo");
    QCOMPARE(window->session().chart().cross(), 11);
    QCOMPARE(window->session().chart().draws(), 30);
    for (int i = 0; i < layout::Option1Count; ++i)
        QVERIFY(!window->crossButton(i)->isChecked());
    QVERIFY(window->windowTitle().contains(QStringLiteral("9:7 – комплементарни гени")));
    window->showLessonView(true);
    act(*window, "c2");
    QCOMPARE(window->lessonView()->windowTitle(), QStringLiteral("Изглед за урок – ") + window->windowTitle());
    QVERIFY(!window->lessonView()->windowTitle().contains(QStringLiteral("9:7")));
    act(*window, "undo");
    QCOMPARE(window->gridBox()->picture(), 12);
    QVERIFY(window->computeButton()->isEnabled());
}

MORVADEL_WINDOW_TEST_MAIN(TestOtherCrosses)
#include "tst_othercrosses.moc"
