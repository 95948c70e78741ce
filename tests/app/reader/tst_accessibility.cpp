/*
 * Tests what the main window shows through Qt accessibility in a Bulgarian locale: the roles and
 * names of its controls, the bars each cross leaves visible, bar values and descriptions, the
 * display box's description, bar tooltips and the end-of-run notification. init opens a fresh
 * window for every test function and data row. It gives the window a lambda that returns the
 * member draw, so a test sets draw before each onTick call. cleanup destroys the window again, so
 * no click or tick carries over. The helpers either search the whole accessible tree recursively
 * or list only the window's direct visible children as "role: name" lines. runEndIsAnnouncedOnce
 * swaps hear in as Qt's update handler, so that events collect in g_heard instead of reaching the
 * platform.
 */
#include "helpers.h"
#include "widgets/gridbox.h"
#include "window/mainwindow.h"
#include "words/chartdescription.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessibleValueInterface>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <algorithm>

using testing::click;

namespace {

// The accessible children of the window as "role: name" lines, invisible ones left out.
QStringList visibleChildren(QAccessibleInterface *window)
{
    QStringList out;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        // Null children are skipped. Invisible ones are left out too, so bars that the current
        // cross hides never reach the list that barsFollowTheCross compares.
        if (child && !child->state().invisible)
            out << QStringLiteral("%1: %2").arg(int(child->role())).arg(child->text(QAccessible::Name));
    }
    return out;
}

// Searches depth first in child order and checks each child before its own subtree. It returns the
// first match on both role and name, or nullptr when nothing in the tree matches.
QAccessibleInterface *findAccessible(QAccessibleInterface *parent, QAccessible::Role role, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (child->role() == role && child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface *inner = findAccessible(child, role, name))
            return inner;
    }
    return nullptr;
}

// Every accessibility event that the window sends while a test listens in place of the
// platform: its type, and the role of the object it is about.
struct HeardEvent {
    QAccessible::Event type;
    QAccessible::Role role;
};
// Shared by all tests but filled only while hear is installed. runEndIsAnnouncedOnce clears it
// just before installing the handler, so events from earlier tests are not counted.
QList<HeardEvent> g_heard;

// An event with no accessible interface has no role to record, so it is dropped.
void hear(QAccessibleEvent *event)
{
    if (QAccessibleInterface *about = event->accessibleInterface())
        g_heard.append({event->type(), about->role()});
}

// Counts the recorded events that match both the type and the role, e.g. NameChanged on a
// Notification.
int heard(QAccessible::Event type, QAccessible::Role role)
{
    return int(std::count_if(g_heard.begin(), g_heard.end(),
                             [&](const HeardEvent &e) { return e.type == type && e.role == role; }));
}

// Uses the same "role: name" format as visibleChildren, so expected lists compare string for
// string with what the window shows.
QString line(QAccessible::Role role, const QString &name)
{
    return QStringLiteral("%1: %2").arg(int(role)).arg(name);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void barsFollowTheCross_data();
    void barsFollowTheCross();
    void barValueIsItsCaption();
    void displayBoxDescribesItsGrid_data();
    void displayBoxDescribesItsGrid();
    void barToolTip();
    void oneDrawIsSingular();
    void runEndIsAnnouncedOnce();

private:
    // Recreated by init and reset by cleanup around every test function and data row.
    std::unique_ptr<MainWindow> window;
    // The window's accessible root; every findAccessible search starts from it.
    QAccessibleInterface *iface = nullptr;
    // Read by the lambda given to openWindow each time the window asks for it, so its value at the
    // moment of onTick is what counts.
    int draw = 0;
};

void TestAccessibility::init()
{
    // The Bulgarian locale is why every expected name is Bulgarian and every number uses a decimal
    // comma.
    QVERIFY(testing::openWindow(window, [this] { return draw; }, QLocale(QLocale::Bulgarian, QLocale::Bulgaria)));
    iface = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(iface);
}

void TestAccessibility::cleanup()
{
    window.reset();
}

void TestAccessibility::controls_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("title") << int(QAccessible::Heading) << "Биология - генетика, решетка на Пънет";
    QTest::newRow("compute") << int(QAccessible::Button) << "Изчисли";
    QTest::newRow("clear") << int(QAccessible::Button) << "Изчисти";
    QTest::newRow("group") << int(QAccessible::Grouping) << "Варианти";
    QTest::newRow("cross 0") << int(QAccessible::RadioButton) << "1:4:6:4:1";
    QTest::newRow("cross 4") << int(QAccessible::RadioButton) << "(9+3):3:1";
    QTest::newRow("count caption") << int(QAccessible::StaticText) << "Броя:";
    QTest::newRow("count box") << int(QAccessible::EditableText) << "Брой";
    QTest::newRow("text box") << int(QAccessible::EditableText) << "Обяснения по генетика";
    QTest::newRow("display box") << int(QAccessible::Graphic) << "Решетка на Пънет: определяне на пола";
    QTest::newRow("bar 1") << int(QAccessible::ProgressBar) << "Стълб 1";
}

void TestAccessibility::controls()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface *control = findAccessible(iface, QAccessible::Role(role), name);
    // On failure, the message lists the window's visible direct children to show what is there
    // instead.
    QVERIFY2(control, qPrintable(visibleChildren(iface).join('\n')));
    QVERIFY(!control->state().invisible);
    QVERIFY(control->rect().isValid());
    // The frame is widened by one pixel on each side, so a control flush with the frame edge still
    // counts as inside.
    QVERIFY(window->frameGeometry().adjusted(-1, -1, 1, 1).contains(control->rect()));
    // The tree is navigable both ways.
    QAccessibleInterface *parent = control->parent();
    QVERIFY(parent);
    // Parent to child and back must land on the same interface, so the tree can be walked both
    // ways.
    QCOMPARE(parent->child(parent->indexOfChild(control)), control);
}

void TestAccessibility::barsFollowTheCross_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QStringList>("bars");
    // The number is the index passed to crossButton: 1 gives four classes, 2 merges A_bb and aaB_
    // into one bar, and 0 gives five classes by count of dominant alleles.
    QTest::newRow("9:3:3:1") << 1
                             << QStringList{"Фенотипен клас A_B_", "Фенотипен клас A_bb", "Фенотипен клас aaB_",
                                            "Фенотипен клас aabb"};
    QTest::newRow("9:(3+3):1") << 2
                               << QStringList{"Фенотипен клас A_B_", "Фенотипен клас A_bb и aaB_",
                                              "Фенотипен клас aabb"};
    QTest::newRow("1:4:6:4:1") << 0
                               << QStringList{"Фенотипен клас с 4 доминантни алела",
                                              "Фенотипен клас с 3 доминантни алела",
                                              "Фенотипен клас с 2 доминантни алела",
                                              "Фенотипен клас с 1 доминантен алел",
                                              "Фенотипен клас без доминантни алели"};
}

void TestAccessibility::barsFollowTheCross()
{
    QFETCH(int, cross);
    QFETCH(QStringList, bars);
    // Each row first picks cross 3, so the bars compared are the ones left after switching to the
    // row's cross from another cross.
    click(window->crossButton(3));
    click(window->crossButton(cross));
    QStringList expected;
    for (const QString &bar : bars)
        expected << line(QAccessible::ProgressBar, bar);
    QStringList shown;
    // Only direct children of the window are scanned, in their order. QCOMPARE therefore checks
    // the order of the bars as well as their names.
    for (const QString &child : visibleChildren(iface)) {
        if (child.startsWith(QString::number(int(QAccessible::ProgressBar)) + ':'))
            shown << child;
    }
    QCOMPARE(shown, expected);
}

void TestAccessibility::barValueIsItsCaption()
{
    // One tick with draw 0 gives A_B_ one hit of one draw. Captions are (1 + hits) / (draws + 5):
    // 2/6 = 33,33% for A_B_ and 1/6 = 16,67% for A_bb with no hit.
    click(window->crossButton(1));
    click(window->computeButton());
    window->onTick();
    QAccessibleInterface *bar0 = findAccessible(iface, QAccessible::ProgressBar, "Фенотипен клас A_B_");
    QAccessibleInterface *bar1 = findAccessible(iface, QAccessible::ProgressBar, "Фенотипен клас A_bb");
    QVERIFY(bar0 && bar1);
    QCOMPARE(bar0->text(QAccessible::Value), QStringLiteral("33,33%"));
    QCOMPARE(bar1->text(QAccessible::Value), QStringLiteral("16,67%"));
    QAccessibleValueInterface *value = bar0->valueInterface();
    QVERIFY(value);
    // The value interface holds the same share as a number out of a maximum of 100, so 33.333…
    // rounded at two decimals is 3333.
    QCOMPARE(qRound(value->currentValue().toDouble() * 100), 3333);
    QCOMPARE(value->maximumValue().toDouble(), 100.0);
}

void TestAccessibility::displayBoxDescribesItsGrid_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("start-up") << -1 << "Решетка на Пънет: определяне на пола"
                              << QStringList{"Отгоре са гаметите на майката (XX) – X и X, а отляво са гаметите на "
                                             "бащата (XY) – X и Y.",
                                             "2 са оранжеви (XX", "2 са сини (XY"};
    QTest::newRow("1:4:6:4:1") << 0 << "Решетка на Пънет: 1:4:6:4:1"
                               << QStringList{"1 е тъмнокафява", "4 са кафяви", "6 са розовокафяви",
                                              "4 са светлобежови", "1 е бяла", "броя на доминантните алели"};
    QTest::newRow("9:3:3:1") << 1 << "Решетка на Пънет: 9:3:3:1"
                             << QStringList{"9 са оранжеви (A_B_)", "3 са зелени (A_bb)", "3 са сини (aaB_)",
                                            "1 е лилава (aabb)", "A_ означава поне един доминантен алел A"};
    QTest::newRow("(9+3):3:1") << 4 << "Решетка на Пънет: (9+3):3:1"
                               << QStringList{"12 са оранжеви (A_B_ и A_bb)", "3 са зелени (aaB_)",
                                              "1 е лилава (aabb)", "четирите клетки с bb (AAbb, двете Aabb и aabb)"};
}

void TestAccessibility::displayBoxDescribesItsGrid()
{
    QFETCH(int, cross);
    QFETCH(QString, name);
    QFETCH(QStringList, mentions);
    if (cross >= 0)
        click(window->crossButton(cross));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(window->gridBox());
    QCOMPARE(box->role(), QAccessible::Graphic);
    QCOMPARE(box->text(QAccessible::Name), name);
    const QString description = box->text(QAccessible::Description);
    for (const QString &mention : mentions)
        QVERIFY2(description.contains(mention), qPrintable(description));
}

void TestAccessibility::barToolTip()
{
    click(window->crossButton(1));
    click(window->computeButton());
    // Three ticks on draw 3 and one on draw 10 give A_B_ 3 hits of 4 draws, 75%. The grid's share
    // is 9/16 = 56,25%, and the caption is (1 + 3) / (4 + 5) = 44,44%, which is the gap the text
    // explains.
    draw = 3;
    for (int i = 0; i < 3; ++i)
        window->onTick();
    draw = 10;
    window->onTick();
    const QString expected = "Фенотипен клас A_B_\nПопадения: 3 от 4 тегления\nНаблюдавана честота: 75,00%\n"
                             "По решетката: 9/16 = 56,25%\nНадпис на стълба: 44,44% – делът на стълба от височината "
                             "на всички стълбове, а не наблюдаваната честота (75,00%)";
    QCOMPARE(chartdescription::barDetails(window->session().chart(), 0, window->locale()), expected);
    QAccessibleInterface *bar0 = findAccessible(iface, QAccessible::ProgressBar, "Фенотипен клас A_B_");
    QCOMPARE(bar0->text(QAccessible::Description), expected);

    // Hovering the bar shows the same text; the display box is hidden during a run.
    // As Qt sends it: to the widget under the pointer.
    const QPoint onBar = bar0->rect().center() - window->mapToGlobal(QPoint(0, 0));
    // The bar's global centre minus the window's global origin gives a point in window
    // coordinates. The chart view must be the widget under it, or the event would reach some other
    // widget.
    QWidget *under = window->childAt(onBar);
    QCOMPARE(under, static_cast<QWidget *>(window->chartView()));
    // The event carries the position in the chart view's own coordinates and in global
    // coordinates, as Qt's own tooltip events do.
    QHelpEvent help(QEvent::ToolTip, under->mapFrom(window.get(), onBar), window->mapToGlobal(onBar));
    QCoreApplication::sendEvent(under, &help);
    // QTRY_COMPARE keeps checking until the tooltip shows the text or the timeout passes.
    QTRY_COMPARE(QToolTip::text(), expected);
}

void TestAccessibility::oneDrawIsSingular()
{
    click(window->crossButton(1));
    click(window->computeButton());
    draw = 0;
    // A single tick with draw 0 makes one draw in all, so both bars must use the singular form of
    // "draw", whether the bar has 1 hit or 0.
    window->onTick();
    const auto details = [this](int bar) {
        return chartdescription::barDetails(window->session().chart(), bar, window->locale());
    };
    QVERIFY2(details(0).contains("\nПопадения: 1 от 1 теглене\n"), qPrintable(details(0)));
    QVERIFY2(details(1).contains("\nПопадения: 0 от 1 теглене\n"), qPrintable(details(1)));
}

void TestAccessibility::runEndIsAnnouncedOnce()
{
    click(window->crossButton(1));
    click(window->computeButton());
    const auto summary = [this] { return chartdescription::runSummary(window->session().chart(), window->locale()); };
    const auto status = [&] { return findAccessible(iface, QAccessible::Notification, summary()); };
    draw = 0;
    // Listen as a screen reader would, in the platform's place, through the whole run.
    QPlatformAccessibility *platformAccessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platformAccessibility);
    platformAccessibility->setActive(true);
    g_heard.clear();
    // installUpdateHandler returns the handler it replaces, and that handler is put back after the
    // loop.
    const QAccessible::UpdateHandler platform = QAccessible::installUpdateHandler(hear);
    int ticks = 0;
    // The loop runs until the window stops its own timer. Until then there must be no summary.
    while (window->runTimer().isActive()) {
        QVERIFY(summary().isEmpty());
        window->onTick();
        ++ticks;
        // One tick before the end, neither event may have been sent yet.
        if (ticks == 643) {
            QCOMPARE(heard(QAccessible::NameChanged, QAccessible::Notification), 0);
            QCOMPARE(heard(QAccessible::ObjectShow, QAccessible::Notification), 0);
        }
    }
    QAccessible::installUpdateHandler(platform);
    platformAccessibility->setActive(false);
    // Every draw is 0, an A_B_ cell, so each tick adds one hit to A_B_. The run ends on the 644th
    // tick, when A_B_ reaches the 644 hits that the summary reports.
    QCOMPARE(ticks, 644);
    // Said once, on the last tick: its text changed and it showed.
    QCOMPARE(heard(QAccessible::NameChanged, QAccessible::Notification), 1);
    QCOMPARE(heard(QAccessible::ObjectShow, QAccessible::Notification), 1);
    // All 644 draws on the class that the grid gives 9 of 16 cells: chi-square
    // (7n/16)^2 / (9n/16) + 7n/16 = 7n/9 = 500.89.
    QCOMPARE(summary(), QStringLiteral("Опитът приключи след 644 тегления: клас A_B_ пръв събра 644 попадения. "
                                       "Само от случайност разлика, поне толкова голяма, се получава средно в "
                                       "по-малко от 5 от всеки 100 опита (разликата е статистически значима при ниво "
                                       "на значимост 5%; χ² = 500,89; p < 0,001; 3 степени на свобода). Тук всяка "
                                       "клетка се тегли с еднаква вероятност, т.е. решетката е вярна, така че този "
                                       "опит е един от тези редки случаи. В истински опит такъв резултат би ни "
                                       "накарал да се усъмним в съотношението."));
    // The notification is found by its name, which must equal the summary text.
    QVERIFY(status());
    QVERIFY(!status()->state().invisible);

    // After Clear the summary is empty, so status() then looks for a notification with an empty
    // name. That notification must exist but be invisible.
    click(window->clearButton());
    QVERIFY(summary().isEmpty());
    QVERIFY(status()->state().invisible);
    // The flat bars keep their old captions out of sight; they have no share to tell.
    QAccessibleInterface *bar0 = findAccessible(iface, QAccessible::ProgressBar, "Фенотипен клас A_B_");
    // The caption text remains on the bar, yet the accessible value is empty and the numeric value
    // is 0.
    QVERIFY(!window->chartView()->bar(0).caption.isEmpty());
    QVERIFY(bar0->text(QAccessible::Value).isEmpty());
    QCOMPARE(bar0->valueInterface()->currentValue().toDouble(), 0.0);
}

MORVADEL_WINDOW_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
