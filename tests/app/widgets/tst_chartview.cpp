// The chart read by keyboard: one tab stop, arrow keys from bar to bar over the visible
// ones, Home and End, the focused bar's tool tip, and what a screen reader is told.

#include "helpers.h"
#include "widgets/chartview.h"
#include "window/mainwindow.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QApplication>
#include <QTest>
#include <QToolTip>

#include <memory>

using testing::click;

namespace {

// Keys as one letter each: L R U D (arrows), H (Home), E (End).
void press(QWidget *widget, const QString &keys)
{
    // Each letter becomes one key click sent straight to the widget in the order given, so "RRL"
    // is right, right, then left.
    for (QChar key : keys) {
        // The table is static, so it is built once and shared by every call.
        static const QHash<QChar, Qt::Key> Keys{{'L', Qt::Key_Left}, {'R', Qt::Key_Right}, {'U', Qt::Key_Up},
                                                {'D', Qt::Key_Down}, {'H', Qt::Key_Home}, {'E', Qt::Key_End}};
        QTest::keyClick(widget, Keys.value(key));
    }
}

} // namespace

// Each test function and each data row gets a fresh main window from init(). cleanup() then hides
// any tool tip and destroys the window, so no bar focus, cross choice or tip carries from one row
// to the next.
class TestChartView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void arrowsMoveOverVisibleBars_data();
    void arrowsMoveOverVisibleBars();
    void tabReachesTheChartOnce();
    void focusedBarShowsItsToolTip();
    void screenReaderHearsTheFocusedBar();
    void anotherCrossMovesOffAHiddenBar();
    void copyStillWorksFromTheChart();

private:
    std::unique_ptr<MainWindow> window;
};

void TestChartView::init()
{
    // Opens the window with the draws scripted in this order. QVERIFY fails the row at once if the
    // window does not open.
    QVERIFY(testing::openWindow(window, testing::ScriptedDraws{{0, 0, 9, 12}}));
}

void TestChartView::cleanup()
{
    // QToolTip belongs to the whole application, so it is hidden before the window goes, or a tip
    // could still be showing in the next row.
    QToolTip::hideText();
    window.reset();
}

void TestChartView::arrowsMoveOverVisibleBars_data()
{
    // An index passed to crossButton(). A negative value skips the click, so no cross is chosen.
    QTest::addColumn<int>("cross"); // -1: none chosen
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("bar");

    // Traced from bar 0: "RRL" goes to 1, 2, then back to 1. "LLL" stays at 0 because the ends do
    // not wrap. Cross 1 shows four bars, so six Rights stop at index 3. Crosses 2 and 4 show
    // three, and cross 0 or no cross shows all five.
    QTest::newRow("starts at the first bar") << 1 << "" << 0;
    QTest::newRow("right moves on") << 1 << "R" << 1;
    QTest::newRow("down moves on too") << 1 << "DD" << 2;
    QTest::newRow("left moves back") << 1 << "RRL" << 1;
    QTest::newRow("up moves back too") << 1 << "RRU" << 1;
    QTest::newRow("stops at the first") << 1 << "LLL" << 0;
    QTest::newRow("9:3:3:1 stops before its hidden fifth") << 1 << "RRRRRR" << 3;
    QTest::newRow("9:3:3:1 End is its fourth") << 1 << "E" << 3;
    QTest::newRow("Home after End") << 1 << "EH" << 0;
    QTest::newRow("1:4:6:4:1 End is the fifth") << 0 << "E" << 4;
    QTest::newRow("merged cross ends at its third") << 2 << "RRRR" << 2;
    QTest::newRow("merged cross End") << 4 << "E" << 2;
    QTest::newRow("no cross: all five") << -1 << "E" << 4;
}

void TestChartView::arrowsMoveOverVisibleBars()
{
    QFETCH(int, cross);
    QFETCH(QString, keys);
    QFETCH(int, bar);
    MainWindow &w = *window;
    if (cross >= 0)
        click(w.crossButton(cross));
    // The chart gets the focus as Tab would give it, and the keys go straight to it.
    w.chartView()->setFocus(Qt::TabFocusReason);
    press(w.chartView(), keys);
    QCOMPARE(w.chartView()->currentBar(), bar);
    // Whatever the keys were, the focused bar must be one the chart shows.
    QVERIFY(w.session().chart().visible(bar));
}

void TestChartView::tabReachesTheChartOnce()
{
    MainWindow &w = *window;
    click(w.crossButton(1));
    w.teachingText()->setFocus();
    // Counts the Tabs that land on the chart. The loop ends when the focus is back on the teaching
    // text, or once the chart has been reached three times.
    int stops = 0;
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The comparison adds 0 or 1.
        stops += QApplication::focusWidget() == w.chartView();
    } while (QApplication::focusWidget() != w.teachingText() && stops < 3);
    QCOMPARE(stops, 1);
    // Arrows stay in the chart: they move between bars, not out to other controls.
    w.chartView()->setFocus(Qt::TabFocusReason);
    // Four Rights then four Lefts. Afterwards the focus must still be on the chart and not on a
    // neighbouring control.
    press(w.chartView(), "RRRRLLLL");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.chartView()));
}

void TestChartView::focusedBarShowsItsToolTip()
{
    MainWindow &w = *window;
    // A Bulgarian locale makes the tip use a comma as the decimal separator, as in "50,00%". Both
    // the default locale and the window's locale are set.
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    w.setLocale(QLocale());
    click(w.crossButton(1));
    // Four ticks after Compute give the four draws counted in the tip below.
    click(w.computeButton());
    for (int i = 0; i < 4; ++i)
        w.onTick();
    // Compute handed the chart the focus without a tip; a pupil who tabs to it gets one.
    w.teachingText()->setFocus(Qt::TabFocusReason);
    w.chartView()->setFocus(Qt::TabFocusReason);
    // QTRY_VERIFY polls the event loop, because the tip may appear only after queued events run.
    QTRY_VERIFY(w.chartView()->tip() && w.chartView()->tip()->isVisible());
    const QLabel *tip = w.chartView()->tip();
    // Worked check: 2 hits out of 4 draws is 50,00%. 9/16 is the expected share of the first
    // 9:3:3:1 class.
    QVERIFY2(tip->text().contains("Попадения: 2 от 4 тегления\nНаблюдавана честота: 50,00%"), qPrintable(tip->text()));
    QVERIFY2(tip->text().contains("9/16 = 56,25%"), qPrintable(tip->text()));
    // It stays through the key that moves on, and follows the run's draws.
    press(w.chartView(), "R");
    QVERIFY(tip->isVisible());
    // After one Right the tip shows the second bar, whose expected share is 3/16 = 18,75%.
    QVERIFY2(tip->text().contains("3/16 = 18,75%"), qPrintable(tip->text()));
    w.onTick(); // a 12: the third class, not this one
    // The fifth draw misses this class, so it stays at 1 hit, and 1 of 5 is 20,00%.
    QVERIFY2(tip->text().contains("Попадения: 1 от 5 тегления\nНаблюдавана честота: 20,00%"), qPrintable(tip->text()));
    w.teachingText()->setFocus();
    // The tip hides as soon as the chart loses the focus.
    QVERIFY(!tip->isVisible());
    QLocale::setDefault(QLocale::c());
}

void TestChartView::screenReaderHearsTheFocusedBar()
{
    MainWindow &w = *window;
    click(w.crossButton(1));
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(w.chartView());
    QVERIFY(chart);
    QCOMPARE(chart->role(), QAccessible::Chart);
    // Before the chart has the focus, no bar is reported as the focused child.
    QCOMPARE(chart->focusChild(), nullptr);

    w.chartView()->setFocus(Qt::TabFocusReason);
    press(w.chartView(), "R");
    // After one Right the focused child is the second bar. It has the ProgressBar role, a name, a
    // focused state and a description that carries its 3/16 share.
    QAccessibleInterface *bar = chart->focusChild();
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Фенотипен клас A_bb"));
    QVERIFY(bar->state().focused);
    QVERIFY2(bar->text(QAccessible::Description).contains("3/16"), qPrintable(bar->text(QAccessible::Description)));
    // Only the focused bar says so.
    QAccessibleInterface *windowIface = QAccessible::queryAccessibleInterface(&w);
    int focused = 0;
    // Walks only the window's direct accessible children and counts the ProgressBar ones whose
    // state is focused. Exactly one may be.
    for (int i = 0; i < windowIface->childCount(); ++i) {
        QAccessibleInterface *child = windowIface->child(i);
        focused += child->role() == QAccessible::ProgressBar && child->state().focused;
    }
    QCOMPARE(focused, 1);
}

void TestChartView::anotherCrossMovesOffAHiddenBar()
{
    MainWindow &w = *window;
    click(w.crossButton(0));
    w.chartView()->setFocus(Qt::TabFocusReason);
    // Cross 0 shows five bars, so End lands on index 4.
    press(w.chartView(), "E");
    QCOMPARE(w.chartView()->currentBar(), 4);
    // The cross changes from code, not by a click. The focused bar 4 is then hidden, and the focus
    // goes to bar 0, not to the nearest visible bar 3.
    w.crossButton(1)->setChecked(true); // 9:3:3:1 hides the fifth bar
    QVERIFY(w.session().chart().visible(w.chartView()->currentBar()));
    QCOMPARE(w.chartView()->currentBar(), 0);
}

void TestChartView::copyStillWorksFromTheChart()
{
    MainWindow &w = *window;
    click(w.crossButton(1));
    click(w.computeButton());
    w.onTick();
    w.chartView()->setFocus(Qt::TabFocusReason);
    // Clearing first means any text found can only come from this Ctrl+C on the chart.
    QApplication::clipboard()->clear();
    QTest::keyClick(w.chartView(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QApplication::clipboard()->text().contains("9:3:3:1"), qPrintable(QApplication::clipboard()->text()));
}

MORVADEL_WINDOW_TEST_MAIN(TestChartView)
#include "tst_chartview.moc"
