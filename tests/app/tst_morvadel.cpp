#include "morvadel.h"
#include "picturebox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <deque>
#include <memory>

namespace {

// Draws replayed from a script; once the script is used up, the last draw repeats.
struct ScriptedDraws {
    std::deque<int> cells;
    int last = 0;
    int operator()()
    {
        if (!cells.empty()) {
            last = cells.front();
            cells.pop_front();
        }
        return last;
    }
};

QString runState(const Morvadel &w)
{
    const bool timer = w.Timer1().isActive();
    const bool compute = w.Command1(0)->isEnabled();
    const bool picture = w.Picture1(0)->isVisible();
    if (!timer && !compute && picture && w.Picture1(0)->picture() == 0)
        return "Start-up";
    if (!timer && compute && picture)
        return "Ready";
    if (timer && !compute && !picture)
        return "Running";
    if (!timer && !compute && !picture)
        return "Finished";
    return QStringLiteral("invalid (timer %1, compute %2, picture %3)").arg(timer).arg(compute).arg(picture);
}

QString visibleBars(const Morvadel &w)
{
    QString out;
    for (int i = 0; i < 5; ++i)
        out += w.chart().visible(i) ? QChar('0' + i) : QChar('-');
    return out;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Ticks until the run stops by itself; returns the ticks made, or -1 past any real run.
int finishRun(Morvadel &w)
{
    int ticks = 0;
    while (w.Timer1().isActive()) {
        if (++ticks > 4000)
            return -1;
        w.OnTimerTick();
    }
    return ticks;
}

} // namespace

class TestMorvadel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlGeometry_data();
    void controlGeometry();
    void barsAndLabels();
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
    void longestRunHas3216Draws();
    void captionsAndCountAfterFirstDraw_data();
    void captionsAndCountAfterFirstDraw();
    void runBeforeAnyCross();

private:
    std::unique_ptr<Morvadel> window;
    ScriptedDraws *draws = nullptr;
};

void TestMorvadel::init()
{
    auto script = std::make_shared<ScriptedDraws>();
    draws = script.get();
    window = std::make_unique<Morvadel>([script] { return (*script)(); });
    window->setLocale(QLocale::c());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMorvadel::cleanup()
{
    window.reset();
}

void TestMorvadel::controlGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");

    QTest::newRow("Picture1(0)") << "Picture1(0)" << QRect(240, 480, 4080, 1335);
    QTest::newRow("Picture1(1)") << "Picture1(1)" << QRect(2280, 5400, 5160, 2085);
    QTest::newRow("Picture1(2)") << "Picture1(2)" << QRect(2400, 5520, 4830, 1905);
    QTest::newRow("Picture1(3)") << "Picture1(3)" << QRect(2640, 5640, 4830, 1875);
    QTest::newRow("Picture1(4)") << "Picture1(4)" << QRect(2880, 5760, 4800, 1875);
    QTest::newRow("Picture1(5)") << "Picture1(5)" << QRect(3000, 5880, 4845, 1890);
    QTest::newRow("Frame1") << "Frame1" << QRect(5520, 1920, 1455, 1815);
    QTest::newRow("Option1(0)") << "Option1(0)" << QRect(120, 300, 1215, 300);
    QTest::newRow("Option1(1)") << "Option1(1)" << QRect(120, 600, 1215, 300);
    QTest::newRow("Option1(2)") << "Option1(2)" << QRect(120, 900, 1215, 300);
    QTest::newRow("Option1(3)") << "Option1(3)" << QRect(120, 1200, 1215, 300);
    QTest::newRow("Option1(4)") << "Option1(4)" << QRect(120, 1500, 1215, 300);
    QTest::newRow("Text2(0)") << "Text2(0)" << QRect(6240, 480, 735, 405);
    QTest::newRow("Command1(1)") << "Command1(1)" << QRect(5520, 1440, 1335, 375);
    QTest::newRow("Command1(0)") << "Command1(0)" << QRect(5520, 960, 1335, 375);
    QTest::newRow("Text1(0)") << "Text1(0)" << QRect(120, 3960, 6855, 2655);
    QTest::newRow("Label3") << "Label3" << QRect(5520, 480, 735, 405);
}

void TestMorvadel::controlGeometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    auto *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(widget->geometry(), pixels);
    QCOMPARE(widget->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(widget->font().pixelSize(), 16);
    // Option buttons sit in the frame; everything else directly on the window.
    QCOMPARE(widget->parentWidget(), control.startsWith("Option1") ? static_cast<QWidget *>(window->Frame1()) : window.get());
}

void TestMorvadel::barsAndLabels()
{
    QCOMPARE(window->Label1().caption, QStringLiteral("Биология - генетика, решетка на Пънет"));
    QCOMPARE(window->Label1().background, QColor(255, 192, 128));
    QCOMPARE(window->Label3()->text(), QStringLiteral("Броя:"));
    QCOMPARE(window->Label3()->palette().color(QPalette::Window), QColor(128, 128, 255));
    QCOMPARE(window->Label3()->buddy(), static_cast<QWidget *>(window->Text2()));
    // The count box covers the caption's last 15 twips.
    QVERIFY(window->Label3()->geometry().intersects(window->Text2()->geometry()));
    QCOMPARE(window->childAt(window->Text2()->geometry().topLeft()), static_cast<QWidget *>(window->Text2()));
    const float lefts[] = {120, 1200, 2280, 3360, 4440};
    const QColor colours[] = {{0, 0, 0}, {128, 64, 64}, {192, 64, 0}, {255, 192, 128}, {255, 255, 255}};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(window->Label2(i).left, lefts[i]);
        QCOMPARE(window->Label2(i).width, 975.0f);
        QCOMPARE(window->Label2(i).background, colours[i]);
        QCOMPARE(window->Label2(i).foreground, i == 0 ? QColor(Qt::white) : QColor(Qt::black));
        QVERIFY(window->Label2(i).caption.isEmpty());
    }
}

void TestMorvadel::startUpState()
{
    Morvadel &w = *window;
    QCOMPARE(w.size(), QSize(474, 447));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.windowTitle().section(' ', 1), QStringLiteral("Биология - генетика"));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(192, 192, 255));

    QCOMPARE(runState(w), QStringLiteral("Start-up"));
    QVERIFY(w.Command1(1)->isEnabled());
    QCOMPARE(w.Command1(0)->text(), QStringLiteral("Изчисли"));
    QCOMPARE(w.Command1(1)->text(), QStringLiteral("Изчисти"));
    QCOMPARE(w.chart().BaseTop(), 3715.0f);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.chart().extent(i).top, 3720.0f);
        QCOMPARE(w.chart().extent(i).height, 5.0f);
        QVERIFY(w.chart().visible(i));
        QVERIFY(!w.Option1(i)->isChecked());
    }
    for (int i = 1; i < 6; ++i)
        QVERIFY(!w.Picture1(i)->isVisible());
    QCOMPARE(w.Picture1(0)->geometry(), QRect(16, 32, 272, 89));
    QVERIFY(w.Text2()->text().isEmpty());
    QVERIFY(w.Text2()->isReadOnly());
    QVERIFY(w.Text1()->isReadOnly());
    QCOMPARE(w.Timer1().interval(), 100);
    QCOMPARE(w.chart().ClassWeights(), sim::Weights{});
    QCOMPARE(w.chart().HitClass(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Text1()));
}

void TestMorvadel::tabOrderFollowsTabIndexes()
{
    Morvadel &w = *window;
    click(w.Option1(1));
    w.Text1()->setFocus();
    QStringList order;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // Qt enters a group of option buttons at its checked button, and arrows move on.
    QCOMPARE(order, QStringList({"Command1(0)", "Command1(1)", "Text2(0)", "Option1(1)", "Picture1(0)",
                                 "Text1(0)", "Command1(0)", "Command1(1)", "Text2(0)", "Option1(1)"}));
}

void TestMorvadel::chooseCross_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QSize>("displayBox");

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
    click(w.Command1(0));
    w.OnTimerTick();
    click(w.Option1(cross));

    QCOMPARE(w.Option1(cross)->text(), QString::fromUtf8(sim::CrossTable[cross].caption));
    QCOMPARE(runState(w), QStringLiteral("Ready"));
    QCOMPARE(visibleBars(w), bars);
    QCOMPARE(w.chart().ClassWeights(), sim::CrossTable[cross].weights);
    QCOMPARE(w.Picture1(0)->picture(), cross + 1);
    QCOMPARE(w.Picture1(0)->geometry(), QRect(QPoint(16, 32), displayBox));
    QCOMPARE(w.Picture1(cross + 1)->picture(), cross + 1);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.chart().extent(i).top, 3715.0f);
        QCOMPARE(w.chart().extent(i).height, 5.0f);
    }
    QVERIFY(w.Text2()->text().isEmpty());
    for (int i = 1; i < 6; ++i)
        QVERIFY(!w.Picture1(i)->isVisible());
}

// Actions: c0..c4 choose a cross, "compute" and "clear" click the buttons, "tick" is
// one timer tick, "finish" ticks until the run stops.
void TestMorvadel::runStates_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("picture");

    QTest::newRow("choose, run, finish, clear")
        << QStringList{"c1", "compute", "tick", "finish", "clear"}
        << QStringList{"Ready", "Running", "Running", "Finished", "Ready"} << 2;
    QTest::newRow("clear before any cross keeps the start-up picture")
        << QStringList{"clear", "compute", "tick", "clear"}
        << QStringList{"Ready", "Running", "Running", "Ready"} << 0;
    QTest::newRow("cross chosen during a run")
        << QStringList{"c0", "compute", "tick", "c4"} << QStringList{"Ready", "Running", "Running", "Ready"} << 5;
    QTest::newRow("compute is refused once finished")
        << QStringList{"c2", "compute", "finish", "compute"}
        << QStringList{"Ready", "Running", "Finished", "Finished"} << 3;
    QTest::newRow("compute is refused at start-up") << QStringList{"compute"} << QStringList{"Start-up"} << 0;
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
        const QString &a = actions[i];
        if (a.startsWith('c') && a.size() == 2)
            click(w.Option1(a.mid(1).toInt()));
        else if (a == "compute")
            click(w.Command1(0));
        else if (a == "clear")
            click(w.Command1(1));
        else if (a == "tick")
            w.OnTimerTick();
        else if (a == "finish")
            QVERIFY(finishRun(w) > 0);
        QCOMPARE(runState(w), states[i]);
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
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto focus = [] { return QApplication::focusWidget(); };
    // Tab from the text box to the first control named, at most once round the window.
    const auto tabTo = [&](QWidget *target) {
        for (int i = 0; i < 16 && focus() != target; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    };

    QVERIFY(tabTo(w.Option1(0)));
    QTest::keyClick(focus(), Qt::Key_Space);
    QVERIFY(w.Option1(0)->isChecked());
    QCOMPARE(w.chart().ClassWeights(), sim::CrossTable[0].weights);

    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(focus(), static_cast<QWidget *>(w.Option1(1)));
    QVERIFY(w.Option1(1)->isChecked());
    QCOMPARE(w.chart().ClassWeights(), sim::CrossTable[1].weights);
    QCOMPARE(visibleBars(w), QStringLiteral("0123-"));

    QVERIFY(tabTo(w.Command1(0)));
    QTest::keyClick(focus(), Qt::Key_Space);
    QCOMPARE(runState(w), QStringLiteral("Running"));
    // Compute gave the focus on when it disabled itself; Clear takes Enter.
    QVERIFY(tabTo(w.Command1(1)));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(runState(w), QStringLiteral("Ready"));
    QVERIFY(tabTo(w.Command1(0)));
    QTest::keyClick(focus(), Qt::Key_Enter);
    QCOMPARE(runState(w), QStringLiteral("Running"));
}

void TestMorvadel::timerDrivesTheRun()
{
    Morvadel &w = *window;
    click(w.Option1(1));
    click(w.Command1(0));
    QTRY_VERIFY_WITH_TIMEOUT(w.chart().DrawCount() >= 3, 5000);
    QCOMPARE(w.Text2()->text(), QString::number(w.chart().DrawCount()));
    click(w.Command1(1));
    QTest::qWait(350);
    QCOMPARE(w.chart().DrawCount(), 0);
    QVERIFY(w.Text2()->text().isEmpty());
}

void TestMorvadel::runStopsOnTheHitThatReachesTheTop_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("winner");

    // Cell sequences that keep a second class close behind the winner.
    QTest::newRow("1:4:6:4:1, class 2 by one") << 0 << QList<int>{5, 11} << 2;
    QTest::newRow("9:3:3:1, hidden bar never grows") << 1 << QList<int>{15, 0, 9, 12} << 3;
    QTest::newRow("9:(3+3):1, draw 9 is class 1") << 2 << QList<int>{9, 15} << 1;
    QTest::newRow("9:3:(3+1), draw 15 is class 2") << 3 << QList<int>{15, 0, 9} << 2;
    QTest::newRow("(9+3):3:1, draw 12 is class 1") << 4 << QList<int>{12, 11} << 1;
}

void TestMorvadel::runStopsOnTheHitThatReachesTheTop()
{
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, winner);
    Morvadel &w = *window;
    click(w.Option1(cross));
    for (int i = 0; i < 700; ++i)
        draws->cells.insert(draws->cells.end(), cells.begin(), cells.end());
    click(w.Command1(0));

    QCOMPARE(finishRun(w), 644 * cells.size() - (cells.size() - 1));
    QCOMPARE(runState(w), QStringLiteral("Finished"));
    float hits = 0;
    for (int i = 0; i < 5; ++i) {
        const sim::BarExtent &bar = w.chart().extent(i);
        QCOMPARE(bar.bottom(), 3720.0f);
        QCOMPARE(bar.top < 500, i == winner);
        hits += (bar.height - 5) / 5;
    }
    QCOMPARE(w.chart().extent(winner).top, 495.0f);
    QCOMPARE(w.chart().extent(winner).height, 3225.0f);
    QCOMPARE(w.chart().DrawCount(), int(hits));
    QCOMPARE(w.Text2()->text(), QString::number(w.chart().DrawCount()));
    if (cross == 1)
        QCOMPARE(w.chart().extent(4).height, 5.0f);
}

void TestMorvadel::longestRunHas3216Draws()
{
    Morvadel &w = *window;
    click(w.Option1(0));
    // One cell of each class in turn: every class reaches 643 hits before one gets 644.
    for (int i = 0; i < 700; ++i)
        draws->cells.insert(draws->cells.end(), {0, 1, 5, 11, 15});
    click(w.Command1(0));
    QCOMPARE(finishRun(w), sim::MaxDraws);
    QCOMPARE(w.chart().DrawCount(), 3216);
    QCOMPARE(w.Text2()->text(), QStringLiteral("3216"));
}

void TestMorvadel::captionsAndCountAfterFirstDraw_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QString>("other");
    QTest::newRow("point") << QLocale::c() << "33.33%" << "16.67%";
    QTest::newRow("comma") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "33,33%" << "16,67%";
}

void TestMorvadel::captionsAndCountAfterFirstDraw()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, hit);
    QFETCH(QString, other);
    Morvadel &w = *window;
    w.setLocale(locale);
    click(w.Option1(1));
    draws->cells = {3};
    click(w.Command1(0));
    w.OnTimerTick();
    QCOMPARE(w.Label2(0).caption, hit);
    for (int i = 1; i < 5; ++i)
        QCOMPARE(w.Label2(i).caption, other);
    QCOMPARE(w.Text2()->text(), QStringLiteral("1"));

    click(w.Command1(1));
    QVERIFY(w.Text2()->text().isEmpty());
}

void TestMorvadel::runBeforeAnyCross()
{
    Morvadel &w = *window;
    click(w.Command1(1));
    QCOMPARE(visibleBars(w), QStringLiteral("01234"));
    QCOMPARE(w.Picture1(0)->picture(), 0);
    // Every weight is 0: bar 0 grows until the first draw of cell 0, bar 4 ever after.
    draws->cells = {3, 8, 0, 7, 12};
    click(w.Command1(0));
    for (int i = 0; i < 5; ++i)
        w.OnTimerTick();
    QCOMPARE(w.chart().extent(0).height, 15.0f);
    QCOMPARE(w.chart().extent(4).height, 20.0f);
    QCOMPARE(w.chart().HitClass(), 4);
    QCOMPARE(w.chart().DrawCount(), 5);
}

QTEST_MAIN(TestMorvadel)
#include "tst_morvadel.moc"
