/*
 * Tests the keyboard over the five cross radio buttons in the main window, with a fresh window for
 * each row. crossesOnTheWayRound() tabs once round the window and records which crosses took the
 * focus. tabEntersAtTheChosenCross sets up a choice by a small script of actions, then requires
 * exactly one cross stop, the chosen one, in both Tab directions. The arrow rows check that focus
 * and choice move together, wrap at the ends, and load the weights and grid picture from
 * sim::CrossTable at that index.
 */
#include "helpers.h"
#include "widgets/gridbox.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

// The keyboard in the frame of crosses: one tab stop entered at the chosen cross, arrow
// keys that move and choose, going round at the ends.
class TestCrossGroup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabEntersAtTheChosenCross_data();
    void tabEntersAtTheChosenCross();
    void arrowMovesAndChooses_data();
    void arrowMovesAndChooses();
    void spaceChoosesTheFocusedCross();

private:
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Tabs (or Shift+Tabs) once round the window; returns the crosses that took the focus.
    QList<int> crossesOnTheWayRound(Qt::KeyboardModifiers modifiers);

    std::unique_ptr<MainWindow> window;
};

void TestCrossGroup::init()
{
    // QVERIFY fails the row if the window does not open.
    QVERIFY(testing::openWindow(window, [] { return 0; }));
}

void TestCrossGroup::cleanup()
{
    window.reset();
}

QList<int> TestCrossGroup::crossesOnTheWayRound(Qt::KeyboardModifiers modifiers)
{
    QList<int> crosses;
    QWidget *start = focus();
    // Twenty Tabs bound the walk in case the focus never comes back to where it started. The loop
    // breaks as soon as it does.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(focus(), Qt::Key_Tab, modifiers);
        // Appends the index of any cross that took the focus on this Tab. Once round should add
        // exactly one entry.
        for (int cross = 0; cross < 5; ++cross) {
            if (focus() == window->crossButton(cross))
                crosses << cross;
        }
        if (focus() == start)
            break;
    }
    return crosses;
}

void TestCrossGroup::tabEntersAtTheChosenCross_data()
{
    QTest::addColumn<QString>("choose"); // how the cross is chosen before the Tabs
    QTest::addColumn<int>("entered");

    QTest::newRow("none chosen: the first") << "" << 0;
    QTest::newRow("chosen with the mouse") << "click 4" << 4;
    QTest::newRow("chosen with Space") << "focus 2, Space" << 2;
    // Arrows choose as they move, so three Downs from 0 go 1, 2, 3 and leave 3 chosen.
    QTest::newRow("chosen with arrows") << "focus 0, Down, Down, Down" << 3;
    // Moving the focus to cross 1 without choosing it does not change where Tab enters: cross 4,
    // the chosen one.
    QTest::newRow("chosen, then another cross had the focus") << "click 4, focus 1" << 4;
    QTest::newRow("chosen from the program") << "check 3" << 3;
}

void TestCrossGroup::tabEntersAtTheChosenCross()
{
    QFETCH(QString, choose);
    QFETCH(int, entered);
    MainWindow &w = *window;
    // SkipEmptyParts makes the empty row run no actions, so no cross is chosen.
    for (const QString &action : choose.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const QStringList words = action.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("click"))
            QTest::mouseClick(w.crossButton(words[1].toInt()), Qt::LeftButton);
        else if (words[0] == QLatin1String("focus"))
            w.crossButton(words[1].toInt())->setFocus(Qt::OtherFocusReason);
        else if (words[0] == QLatin1String("check"))
            w.crossButton(words[1].toInt())->setChecked(true);
        else if (words[0] == QLatin1String("Space"))
            QTest::keyClick(focus(), Qt::Key_Space);
        else if (words[0] == QLatin1String("Down"))
            QTest::keyClick(focus(), Qt::Key_Down);
    }
    // The walk starts from the teaching text. It is run forward, then backward, and both must stop
    // only at the chosen cross.
    w.teachingText()->setFocus();
    QCOMPARE(crossesOnTheWayRound(Qt::NoModifier), QList<int>{entered});
    QCOMPARE(crossesOnTheWayRound(Qt::ShiftModifier), QList<int>{entered});
}

void TestCrossGroup::arrowMovesAndChooses_data()
{
    QTest::addColumn<int>("chosen"); // -1: none yet
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("arrived");

    // The columns are chosen, focused, key and arrived. Up from 0 wraps to 4, and Down from 4
    // wraps to 0. The last row starts from cross 1 while 4 is chosen, and must end with 2 both
    // focused and chosen.
    QTest::newRow("Down, none chosen yet") << -1 << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Right, none chosen yet") << -1 << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("Up, none chosen yet") << -1 << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("Left, none chosen yet") << -1 << 1 << int(Qt::Key_Left) << 0;
    QTest::newRow("Down from the chosen") << 1 << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("Up from the chosen") << 2 << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("Down from the last goes round") << 4 << 4 << int(Qt::Key_Down) << 0;
    QTest::newRow("Up from the first goes round") << -1 << 0 << int(Qt::Key_Up) << 4;
    QTest::newRow("Down from a cross other than the chosen") << 4 << 1 << int(Qt::Key_Down) << 2;
}

void TestCrossGroup::arrowMovesAndChooses()
{
    QFETCH(int, chosen);
    QFETCH(int, focused);
    QFETCH(int, key);
    QFETCH(int, arrived);
    MainWindow &w = *window;
    if (chosen >= 0)
        w.crossButton(chosen)->setChecked(true);
    w.crossButton(focused)->setFocus(Qt::OtherFocusReason);

    // The key is stored as an int in the data table and cast back to Qt::Key here.
    QTest::keyClick(focus(), Qt::Key(key));

    QCOMPARE(focus(), w.crossButton(arrived));
    // Exactly one cross is checked, the one arrived at.
    for (int cross = 0; cross < 5; ++cross)
        QCOMPARE(w.crossButton(cross)->isChecked(), cross == arrived);
    // Chosen as a click would: the cross's weights and grid, a chart ready to run.
    QCOMPARE(w.session().chart().weights(), sim::CrossTable[arrived].weights);
    QCOMPARE(w.gridBox()->picture(), sim::CrossTable[arrived].picture);
    QVERIFY(w.computeButton()->isEnabled());
}

void TestCrossGroup::spaceChoosesTheFocusedCross()
{
    MainWindow &w = *window;
    // Space on the focused cross must choose it just as a click would, with its weights loaded and
    // Compute enabled.
    w.crossButton(3)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus(), Qt::Key_Space);
    QVERIFY(w.crossButton(3)->isChecked());
    QCOMPARE(w.session().chart().weights(), sim::CrossTable[3].weights);
    QVERIFY(w.computeButton()->isEnabled());
}

MORVADEL_WINDOW_TEST_MAIN(TestCrossGroup)
#include "tst_crossgroup.moc"
