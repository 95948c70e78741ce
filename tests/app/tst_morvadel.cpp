/*
 * Drives a Morvadel window through its own widgets and checks what it shows: layout, start-up
 * values, the effect of choosing a cross, the run states, keyboard use, the timer, the stopping
 * rule and the bar captions. init builds a fresh window for every test function and data row. It
 * hands the window a ScriptedDraws object through a lambda and keeps a raw pointer to that object,
 * so a test can queue the cells each draw returns; cleanup destroys the window. The helpers in the
 * unnamed namespace turn the window's state into short strings and replay action words, so data
 * rows can list whole action sequences and expected states as plain strings.
 */
#include "helpers.h"
#include "percentages.h"
#include "windowfont.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace testing;

namespace {

// One character per class: its index digit when the bar is visible, '-' when it is hidden, so a
// cross that hides only the fifth bar reads "0123-".
QString visibleBars(const Morvadel &w)
{
    QString out;
    for (int i = 0; i < sim::ClassCount; ++i)
        out += w.chart().visible(i) ? QChar('0' + i) : QChar('-');
    return out;
}

QString state(const Morvadel &w)
{
    // Invalid has no fixed name; appending describe(w) puts the window's actual details into the
    // failure message when a comparison with an expected state fails.
    const RunState s = runState(w);
    return s == RunState::Invalid ? QStringLiteral("invalid: ") + describe(w) : QString::fromLatin1(name(s));
}

// Actions: c0..c4 choose a cross, "compute" and "clear" click the buttons, "tick" is
// one timer tick, "finish" ticks until the run stops.
void act(Morvadel &w, const QString &action)
{
    // A two-character word starting with 'c' clicks the option button whose index is the digit
    // after it. "finish" demands that at least one tick was needed, and any unknown word fails the
    // test with that word as the message.
    if (action.startsWith('c') && action.size() == 2)
        click(w.Option1(action.mid(1).toInt()));
    else if (action == "compute")
        click(w.Command1(0));
    else if (action == "clear")
        click(w.Command1(1));
    else if (action == "tick")
        w.OnTimerTick();
    else if (action == "finish")
        QVERIFY(finishRun(w) > 0);
    else
        QFAIL(qPrintable(action));
}

// The window's controls: its own children and the option buttons in the frame.
QList<QWidget *> controls(const Morvadel &w)
{
    // Direct children only, so the parts inside composite widgets are left out; the frame's option
    // buttons are not the window's direct children and are added by a second search.
    QList<QWidget *> out = w.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    out += w.Frame1()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return out;
}

} // namespace

// QtTest runs these private slots in declaration order, calls init before and cleanup after each
// test function and each of its data rows, and feeds every _data slot's rows to the test slot of
// the same name.
class TestMorvadel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsKeepToTheirPlaces_data();
    void controlsKeepToTheirPlaces();
    void startUpState();
    void tabOrderFollowsTabIndexes();

    void chooseCross_data();
    void chooseCross();
    void runStates_data();
    void runStates();
    void keyboardAlone();
    void timerDrivesTheRun();

    void runStopsOnTheHitThatReachesTheTop_data();
    void runStopsOnTheHitThatReachesTheTop();
    void captionsAndCountAfterFirstDraw_data();
    void captionsAndCountAfterFirstDraw();

private:
    // Recreated by init and destroyed by cleanup, so no test sees another's window.
    std::unique_ptr<Morvadel> window;
    // Points into the ScriptedDraws that the window's draw lambda keeps alive; it is only usable
    // while window holds a window built by init.
    ScriptedDraws *draws = nullptr;
};

void TestMorvadel::init()
{
    // Shared ownership lets the lambda's copy of the pointer keep the script alive as long as the
    // window keeps the lambda, while draws gives tests direct access to queue cells.
    auto script = std::make_shared<ScriptedDraws>();
    draws = script.get();
    window = std::make_unique<Morvadel>([script] { return (*script)(); });
    // The C locale fixes the decimal point in the captions; captionsAndCountAfterFirstDraw sets
    // another locale itself.
    window->setLocale(QLocale::c());
    window->show();
    // Geometry, visibility and focus checks need the window really shown on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMorvadel::cleanup()
{
    // Destroying the window also drops the lambda and with it the last owner of the script, so
    // draws must not be used until the next init sets it again.
    window.reset();
}

// In every state the window can be in, whatever the display box shows.
void TestMorvadel::controlsKeepToTheirPlaces_data()
{
    // Each row is a list of action words for act; the layout checks must hold in every state these
    // reach.
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("start-up") << QStringList{};
    // One row per entry in the cross table, named by its caption, which must be a null-terminated
    // string for %s.
    for (int i = 0; i < int(sim::CrossTable.size()); ++i)
        QTest::addRow("%s chosen", sim::CrossTable[i].caption.data()) << QStringList{QStringLiteral("c%1").arg(i)};
    // One tick leaves the run Running; finish runs cross 0 to the end, so the finished-bar check
    // below has a class to test.
    QTest::newRow("running") << QStringList{"c1", "compute", "tick"};
    QTest::newRow("finished") << QStringList{"c0", "compute", "finish"};
}

void TestMorvadel::controlsKeepToTheirPlaces()
{
    QFETCH(QStringList, actions);
    Morvadel &w = *window;
    for (const QString &a : actions)
        act(w, a);

    const QList<QWidget *> all = controls(w);
    // Every control must use the window font's family and pixel size, whatever state the actions
    // left the window in.
    const QFont font = content::windowFont();
    for (QWidget *c : all) {
        const QString name = c->objectName();
        // An unnamed control fails with its class name, since the checks below go by objectName.
        QVERIFY2(!name.isEmpty(), c->metaObject()->className());
        QCOMPARE(c->font().family(), font.family());
        QCOMPARE(c->font().pixelSize(), font.pixelSize());
        // Inside the window, or inside the frame; only the hidden picture stores reach out.
        const bool store = name.startsWith("Picture1(") && name != "Picture1(0)";
        QVERIFY2(!store || c->isHidden(), qPrintable(name));
        if (!store)
            QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(name));
    }

    // No two visible controls overlap, but the count box covers its caption's right edge.
    // The chart's tab stop lies over the chart and lets the mouse through.
    const auto seen = [](QWidget *c) { return c->isVisible() && !c->testAttribute(Qt::WA_TransparentForMouseEvents); };
    for (QWidget *a : all) {
        for (QWidget *b : all) {
            // a >= b visits each unordered pair once and skips a widget paired with itself;
            // widgets of different parents are skipped because their geometries use different
            // origins.
            if (a >= b || a->parentWidget() != b->parentWidget() || !seen(a) || !seen(b))
                continue;
            const QRect both = a->geometry() & b->geometry();
            if (both.isEmpty())
                continue;
            // Label3 and Text2 are the only pair allowed to overlap.
            const QSet<QWidget *> pair{a, b};
            QVERIFY2(pair == QSet<QWidget *>({w.Label3(), w.Text2()}),
                     qPrintable(a->objectName() + " overlaps " + b->objectName()));
            // childAt returns the topmost widget, so the count box must lie above its caption
            // where the two overlap.
            QCOMPARE(w.childAt(both.center()), static_cast<QWidget *>(w.Text2()));
        }
    }

    // The bars stand side by side on one line, evenly spaced, inside the window.
    for (int i = 0; i < sim::ClassCount; ++i) {
        // Every bar lies inside the window, shares bar 0's bottom and width, and leaves the same
        // gap to its left neighbour as bar 1 leaves to bar 0.
        const QRectF bar = w.barRect(i);
        QVERIFY(QRectF(w.rect()).contains(bar));
        QCOMPARE(bar.bottom(), w.barRect(0).bottom());
        QCOMPARE(bar.width(), w.barRect(0).width());
        if (i > 0)
            QCOMPARE(bar.left() - w.barRect(i - 1).right(), w.barRect(1).left() - w.barRect(0).right());
    }
    // Since every gap equals the first, a positive first gap keeps all the bars apart.
    QVERIFY(w.barRect(1).left() > w.barRect(0).right());
    QVERIFY(QRectF(w.rect()).contains(w.titleRect()));
    // A finished bar stops short of the title.
    if (const int top = w.chart().finishedClass(); top >= 0)
        QVERIFY(w.barRect(top).top() >= w.titleRect().bottom());
}

void TestMorvadel::startUpState()
{
    Morvadel &w = *window;
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.size(), QSize(474, 447));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    // The maker's address leads the caption only when the build names one.
    const QString address = QStringLiteral(MORVADEL_WEB_ADDRESS);
    QCOMPARE(w.windowTitle(), (address.isEmpty() ? QString() : address + QLatin1Char(' '))
                                  + QStringLiteral("Биология - генетика"));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(192, 192, 255));

    QCOMPARE(state(w), QStringLiteral("Start-up"));
    // Picture 0 in the display box marks that no cross is chosen; choosing cross n shows picture n
    // + 1.
    QCOMPARE(w.Picture1(0)->picture(), 0);
    // Clear is usable before any cross is chosen; runStates shows that it moves the window from
    // Start-up to Ready.
    QVERIFY(w.Command1(1)->isEnabled());
    QCOMPARE(w.Command1(0)->text(), QStringLiteral("Изчисли"));
    QCOMPARE(w.Command1(1)->text(), QStringLiteral("Изчисти"));
    // At start-up every bar sits 5 units below BaseTop, top 3720 against 3715, with height 5;
    // choosing a cross puts the tops at BaseTop, as chooseCross checks.
    QCOMPARE(w.chart().BaseTop(), 3715.0f);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.chart().extent(i).top, 3720.0f);
        QCOMPARE(w.chart().extent(i).height, 5.0f);
        QVERIFY(w.chart().visible(i));
        QVERIFY(w.Label2(i).caption.isEmpty());
        QVERIFY(!w.Option1(i)->isChecked());
    }
    // Picture stores 1 to 5 hold the cross pictures and stay hidden.
    for (int i = 1; i < 6; ++i)
        QVERIFY(!w.Picture1(i)->isVisible());
    QCOMPARE(w.Picture1(0)->geometry(), QRect(16, 32, 272, 89));
    QVERIFY(w.Text2()->text().isEmpty());
    QVERIFY(w.Text2()->isReadOnly());
    QVERIFY(w.Text1()->isReadOnly());
    // 100 ms per tick; timerDrivesTheRun relies on this interval when it waits 350 ms.
    QCOMPARE(w.Timer1().interval(), 100);
    QCOMPARE(w.chart().ClassWeights(), sim::Weights{});
    QCOMPARE(w.chart().HitClass(), 0);
    // Focus starts in Text1, where tabOrderFollowsTabIndexes and keyboardAlone begin tabbing.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Text1()));
}

void TestMorvadel::tabOrderFollowsTabIndexes()
{
    Morvadel &w = *window;
    // Choosing cross 1 checks Option1(1), so that button is the group's tab stop.
    click(w.Option1(1));
    w.Text1()->setFocus();
    QStringList order;
    // Ten presses from Text1 go once round a cycle of seven stops and repeat its first three,
    // showing that the order wraps back to the chart.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // Qt enters a group of option buttons at its checked button, and arrows move on.
    // The chart's stop stands where the bars' tab indexes put it.
    QCOMPARE(order, QStringList({"Chart", "Command1(0)", "Command1(1)", "Text2(0)", "Option1(1)", "Picture1(0)",
                                 "Text1(0)", "Chart", "Command1(0)", "Command1(1)"}));
}

void TestMorvadel::chooseCross_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QSize>("displayBox");

    // Row names are the cross captions; bars tells which bars show, and displayBox the display box
    // size that the cross's picture gives.
    QTest::newRow("1:4:6:4:1") << 0 << "01234" << QSize(344, 139);
    QTest::newRow("9:3:3:1") << 1 << "0123-" << QSize(322, 127);
    QTest::newRow("9:(3+3):1") << 2 << "012--" << QSize(322, 125);
    QTest::newRow("9:3:(3+1)") << 3 << "012--" << QSize(320, 125);
    QTest::newRow("(9+3):3:1") << 4 << "012--" << QSize(323, 126);
}

void TestMorvadel::chooseCross()
{
    QFETCH(int, cross);
    QFETCH(QString, bars);
    QFETCH(QSize, displayBox);
    Morvadel &w = *window;

    // From another cross that hides bars, mid-run, so the reset is seen to happen.
    click(w.Option1(cross == 3 ? 2 : 3));
    // Compute and one tick put the window in Running, so the choice below must reset it to Ready.
    click(w.Command1(0));
    w.OnTimerTick();
    click(w.Option1(cross));

    QCOMPARE(w.Option1(cross)->text(), QString::fromUtf8(sim::CrossTable[cross].caption));
    QCOMPARE(state(w), QStringLiteral("Ready"));
    QCOMPARE(visibleBars(w), bars);
    QCOMPARE(w.chart().ClassWeights(), sim::CrossTable[cross].weights);
    // The display box shows picture cross + 1, and the hidden store with that number holds the
    // same picture.
    QCOMPARE(w.Picture1(0)->picture(), cross + 1);
    QCOMPARE(w.Picture1(0)->geometry(), QRect(QPoint(16, 32), displayBox));
    QCOMPARE(w.Picture1(cross + 1)->picture(), cross + 1);
    for (int i = 0; i < 5; ++i) {
        // Choosing a cross sets every bar's top to BaseTop with height 5, undoing any growth from
        // the run.
        QCOMPARE(w.chart().extent(i).top, 3715.0f);
        QCOMPARE(w.chart().extent(i).height, 5.0f);
    }
    QVERIFY(w.Text2()->text().isEmpty());
    for (int i = 1; i < 6; ++i)
        QVERIFY(!w.Picture1(i)->isVisible());
}

void TestMorvadel::runStates_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("picture");

    // Each row pairs every action with the state it must leave, and ends with the picture the
    // display box must show; a refused compute leaves the state unchanged.
    QTest::newRow("choose, run, finish, clear")
        << QStringList{"c1", "compute", "tick", "finish", "clear"}
        << QStringList{"Ready", "Running", "Running", "Finished", "Ready"} << 2;
    // Clear alone moves Start-up to Ready, after which compute runs, though the picture stays 0.
    QTest::newRow("clear before any cross keeps the start-up picture")
        << QStringList{"clear", "compute", "tick", "clear"}
        << QStringList{"Ready", "Running", "Running", "Ready"} << 0;
    // c4 mid-run returns the window to Ready and shows picture 5, cross 4 plus one.
    QTest::newRow("cross chosen during a run")
        << QStringList{"c0", "compute", "tick", "c4"} << QStringList{"Ready", "Running", "Running", "Ready"} << 5;
    QTest::newRow("compute is refused once finished")
        << QStringList{"c2", "compute", "finish", "compute"}
        << QStringList{"Ready", "Running", "Finished", "Finished"} << 3;
    QTest::newRow("compute is refused at start-up") << QStringList{"compute"} << QStringList{"Start-up"} << 0;
    // Picture 1 after c0, c1, c0 shows that going back to a cross shows its picture again.
    QTest::newRow("first cross again shows its picture again")
        << QStringList{"c0", "c1", "c0"} << QStringList{"Ready", "Ready", "Ready"} << 1;
}

void TestMorvadel::runStates()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, states);
    QFETCH(int, picture);
    Morvadel &w = *window;

    for (int i = 0; i < actions.size(); ++i) {
        act(w, actions[i]);
        QCOMPARE(state(w), states[i]);
        // Every Ready state has an empty count box and all five bars back at height 5.
        if (states[i] == "Ready") {
            QVERIFY(w.Text2()->text().isEmpty());
            for (int b = 0; b < 5; ++b)
                QCOMPARE(w.chart().extent(b).height, 5.0f);
        }
    }
    QCOMPARE(w.Picture1(0)->picture(), picture);
}

void TestMorvadel::keyboardAlone()
{
    Morvadel &w = *window;
    // Key clicks go to the focus widget, which needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto focus = [] { return QApplication::focusWidget(); };
    // Tab from the text box to the first control named, at most once round the window.
    const auto tabTo = [&](QWidget *target) {
        // Sixteen presses bound the search, so an unreachable target fails instead of looping.
        for (int i = 0; i < 16 && focus() != target; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    };

    QVERIFY(tabTo(w.Option1(0)));
    // Space checks the option under focus and applies that cross's weights.
    QTest::keyClick(focus(), Qt::Key_Space);
    QVERIFY(w.Option1(0)->isChecked());
    QCOMPARE(w.chart().ClassWeights(), sim::CrossTable[0].weights);

    // Down moves both the focus and the check to the next option button in the group, switching to
    // cross 1 and hiding the fifth bar.
    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(focus(), static_cast<QWidget *>(w.Option1(1)));
    QVERIFY(w.Option1(1)->isChecked());
    QCOMPARE(w.chart().ClassWeights(), sim::CrossTable[1].weights);
    QCOMPARE(visibleBars(w), QStringLiteral("0123-"));

    QVERIFY(tabTo(w.Command1(0)));
    QTest::keyClick(focus(), Qt::Key_Space);
    QCOMPARE(state(w), QStringLiteral("Running"));
    // Compute gave the focus on when it disabled itself; Clear takes Enter.
    QVERIFY(tabTo(w.Command1(1)));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(state(w), QStringLiteral("Ready"));
    QVERIFY(tabTo(w.Command1(0)));
    // Key_Enter is the keypad key, distinct from Return, and also triggers the focused button.
    QTest::keyClick(focus(), Qt::Key_Enter);
    QCOMPARE(state(w), QStringLiteral("Running"));
}

void TestMorvadel::timerDrivesTheRun()
{
    Morvadel &w = *window;
    click(w.Option1(1));
    click(w.Command1(0));
    // The real timer drives this test: it allows up to 5 s for three draws, and the count box must
    // then match DrawCount.
    QTRY_VERIFY_WITH_TIMEOUT(w.chart().DrawCount() >= 3, 5000);
    QCOMPARE(w.Text2()->text(), QString::number(w.chart().DrawCount()));
    click(w.Command1(1));
    // 350 ms spans more than three 100 ms intervals, so a tick after Clear would have drawn again
    // and left a nonzero count.
    QTest::qWait(350);
    QCOMPARE(w.chart().DrawCount(), 0);
    QVERIFY(w.Text2()->text().isEmpty());
}

// The run ends on the tick that gives a class its 644th hit, and the window shows the
// finished chart as it stands.
void TestMorvadel::runStopsOnTheHitThatReachesTheTop_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QList<int>>("cells"); // drawn in turn, over and over
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("winner");

    // Cell sequences that keep a second class close behind the winner.
    QTest::newRow("1:4:6:4:1, class 2 by one") << 0 << QList<int>{5, 11} << 1287 << 2;
    QTest::newRow("9:3:3:1, hidden bar never grows") << 1 << QList<int>{15, 0, 9, 12} << 2573 << 3;
    QTest::newRow("9:(3+3):1, draw 9 is class 1") << 2 << QList<int>{9, 15} << 1287 << 1;
    QTest::newRow("9:3:(3+1), draw 15 is class 2") << 3 << QList<int>{15, 0, 9} << 1930 << 2;
    QTest::newRow("(9+3):3:1, draw 12 is class 1") << 4 << QList<int>{12, 11} << 1287 << 1;
    // 3216 = 5 × 643 + 1, the most ticks of any row here.
    QTest::newRow("1:4:6:4:1, the longest run") << 0 << QList<int>{0, 1, 5, 11, 15} << 3216 << 0;
}

void TestMorvadel::runStopsOnTheHitThatReachesTheTop()
{
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, ticks);
    QFETCH(int, winner);
    Morvadel &w = *window;
    click(w.Option1(cross));
    // 700 repetitions outlast every run here: the longest row needs 3216 of the 3500 cells its
    // five-cell pattern gives.
    for (int i = 0; i < 700; ++i)
        draws->cells.insert(draws->cells.end(), cells.begin(), cells.end());
    click(w.Command1(0));

    // finishRun returns the ticks taken, and they must equal the scripted count exactly, so the
    // run stops on the winning hit and not a tick later.
    QCOMPARE(finishRun(w), ticks);
    QCOMPARE(state(w), QStringLiteral("Finished"));
    const sim::Chart &chart = w.chart();
    QCOMPARE(chart.DrawCount(), ticks);
    QCOMPARE(chart.finishedClass(), winner);
    // HitsToStop is the top that the winner reaches.
    QCOMPARE(chart.hits(winner), sim::HitsToStop);
    QCOMPARE(w.Text2()->text(), QString::number(ticks));
    for (int i = 0; i < sim::ClassCount; ++i) {
        // Each caption must match shareCaption of the chart's own share in the C locale that init
        // set.
        QCOMPARE(w.Label2(i).caption, sim::shareCaption(chart.captionShare(i), QLocale::c()));
        // Bars that the cross hides stay hidden at the end of the run.
        QCOMPARE(chart.visible(i), !sim::CrossTable[cross].barHidden[i]);
    }
}

void TestMorvadel::captionsAndCountAfterFirstDraw_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QString>("other");
    // One draw of cell 3 under cross 1 hits class 0; 33.33% and 16.67% are 2/6 and 1/6, the (1 +
    // hits) / (draws + 5) caption share used in the results tests.
    QTest::newRow("point") << QLocale::c() << "33.33%" << "16.67%";
    QTest::newRow("comma") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "33,33%" << "16,67%";
}

void TestMorvadel::captionsAndCountAfterFirstDraw()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, hit);
    QFETCH(QString, other);
    Morvadel &w = *window;
    // Set after init's C locale and before any caption is written.
    w.setLocale(locale);
    click(w.Option1(1));
    // Replaces the queue with a single cell for the one tick below.
    draws->cells = {3};
    click(w.Command1(0));
    w.OnTimerTick();
    QCOMPARE(w.Label2(0).caption, hit);
    for (int i = 1; i < 5; ++i)
        QCOMPARE(w.Label2(i).caption, other);
    QCOMPARE(w.Text2()->text(), QStringLiteral("1"));

    // Clear empties the count box again.
    click(w.Command1(1));
    QVERIFY(w.Text2()->text().isEmpty());
}

// QTEST_MAIN builds the QApplication that the widgets need and runs every private slot.
QTEST_MAIN(TestMorvadel)
#include "tst_morvadel.moc"
