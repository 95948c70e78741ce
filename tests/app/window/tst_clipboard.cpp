/*
 * Tests what Ctrl+C, the chart's context menu and Shift+F10 copy or open in the main window. Each
 * row opens a window with a fixed list of draws in the Bulgarian locale and replays named actions
 * through the shared helpers. It then checks the clipboard's three forms against the window
 * itself. The plain text must equal results::asText and hold its parts in order. The HTML must
 * have the same cells. The PNG must match a grab of the chart area. The clipboard is emptied
 * before and after each test, and open popups are closed, so no row sees another row's copy or
 * menu.
 */
#include "helpers.h"
#include "htmlcells.h"
#include "results/results.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>
#include <numeric>

using namespace testing;

namespace {

// Ten of class A_B_, five A_bb, four aaB_, one aabb in 9:3:3:1.
const QList<int> Twenty{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 9, 10, 12, 13, 14, 12, 15};

// Concatenates `times` copies of `cells` in order, so repeated({0, 9}, 2) gives {0, 9, 0, 9}; a
// zero or negative count gives an empty list.
QList<int> repeated(const QList<int> &cells, int times)
{
    QList<int> out;
    for (int i = 0; i < times; ++i)
        out += cells;
    return out;
}


// Splits text into lines, dropping empty ones, and each line into tab-separated cells, flattening
// them into one list. "a\tb\n\nc" gives {a, b, c}, so blank lines between parts do not count as
// cells.
QStringList textCells(const QString &text)
{
    QStringList cells;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        cells += line.split('\t');
    return cells;
}

// Takes the bytes by value so the QBuffer has its own array to point at while the reader decodes
// it as PNG. Bytes that do not decode give a null QImage, which then fails the size comparison.
QImage decodedPng(QByteArray png)
{
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copiesTheRun_data();
    void copiesTheRun();
    void ctrlCFollowsTheFocus_data();
    void ctrlCFollowsTheFocus();
    void contextMenu_data();
    void contextMenu();
    void shiftF10OpensTheChartMenu_data();
    void shiftF10OpensTheChartMenu();
    void latinDigitsEverywhere_data();
    void latinDigitsEverywhere();

private:
    void start(const QList<int> &cells);

    std::unique_ptr<MainWindow> window;
    ScriptedDraws *draws = nullptr;
};

// Starting every test with an empty clipboard means a copy that never happens cannot pass on text
// left from an earlier test.
void TestClipboard::init()
{
    QApplication::clipboard()->clear();
}

// Popups are closed one by one until none is active, then the window is destroyed, then the
// clipboard is cleared. A menu left open by a failed check would otherwise outlive its window.
void TestClipboard::cleanup()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    window.reset();
    QApplication::clipboard()->clear();
}

// The draw list sits in a shared_ptr so every copy of the generator lambda advances the same
// position. The locale is fixed to Bulgarian, which is why the expected texts use a decimal comma,
// as in "0,02".
void TestClipboard::start(const QList<int> &cells)
{
    auto script = std::make_shared<ScriptedDraws>();
    script->cells.assign(cells.begin(), cells.end());
    QVERIFY(openWindow(window, [script] { return (*script)(); }, QLocale(QLocale::Bulgarian, QLocale::Bulgaria)));
}

// Each row gives the cells to draw, the actions to replay and the expected parts of the copied
// text. An empty hits list means the table part is absent, and an empty string means that part is
// absent.
void TestClipboard::copiesTheRun_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("run");         // the first part of the text
    QTest::addColumn<QList<int>>("hits");     // per visible bar; none: no class rows
    QTest::addColumn<QString>("test");        // the test's part; empty: none
    QTest::addColumn<QString>("sentence");    // the last line; empty: none
    QTest::addColumn<QString>("pool");        // the pool's runs and draws; empty: none

    const QString within = "Разликата от съотношението на решетката може да се обясни със случайността";

    const QString tooFew = "Тегленията са още твърде малко, за да се провери разликата";
    // Twenty draws: aabb expects 1.25 hits, too few for the test.
    QTest::newRow("9:3:3:1, twenty draws under way")
        << Twenty << QStringList{"c1", "compute", "tick*20"}
        << "Вариант\t9:3:3:1\nТегления\t20\nОпит\tнезавършен" << QList<int>{10, 5, 4, 1} << "" << tooFew << "";
    // 71 rounds of the grid, then cells 0..4: 644, 213, 213, 71 of 1141 against 641.8125,
    // 213.9375, 213.9375, 71.3125: 4.7852/641.8125 + 2 * 0.8789/213.9375 + 0.0977/71.3125
    // = 0.0170, p = 0.9994.
    QTest::newRow("9:3:3:1, finished")
        << repeated({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 72) << QStringList{"c1", "compute", "finish"}
        << "Вариант\t9:3:3:1\nТегления\t1141\nОпит\tзавършен" << QList<int>{644, 213, 213, 71}
        << "χ²\t0,02\nСтепени на свобода\t3\np\t1,00" << within
        << "Общо от завършените опити с този вариант\t1\nТегления в сбора\t1141";
    // 644, 643, 0, 0 of 1287 against 723.9375, 241.3125, 241.3125, 80.4375: 999.22.
    QTest::newRow("9:3:3:1, finished far from the grid")
        << repeated({0, 9}, 700) << QStringList{"c1", "compute", "finish"}
        << "Вариант\t9:3:3:1\nТегления\t1287\nОпит\tзавършен" << QList<int>{644, 643, 0, 0}
        << "χ²\t999,22\nСтепени на свобода\t3\np\t< 0,001"
        << "Само от случайност разлика, поне толкова голяма, се получава средно"
        << "Общо от завършените опити с този вариант\t1\nТегления в сбора\t1287";
    // The second cross after ten draws starts a fresh run, so the copy shows zero draws and no
    // table at all.
    QTest::newRow("stopped halfway by another cross: the new cross, no draws")
        << Twenty << QStringList{"c1", "compute", "tick*10", "c2"}
        << "Вариант\t9:(3+3):1\nТегления\t0\nОпит\tне е започнал" << QList<int>{} << "" << "" << "";
    // Of the new run only: 5, 0, 1, too few draws for the test.
    QTest::newRow("another cross, then a run of its own")
        << Twenty + QList<int>{0, 0, 0, 0, 0, 15} << QStringList{"c1", "compute", "tick*20", "c4", "compute", "tick*6"}
        << "Вариант\t(9+3):3:1\nТегления\t6\nОпит\tнезавършен" << QList<int>{5, 0, 1} << "" << tooFew << "";
    // The pool's draw line is matched only by prefix, so whatever follows its tab is not pinned
    // here.
    QTest::newRow("finished, then Clear: no draws") << Twenty << QStringList{"c1", "compute", "finish", "clear"}
                                                    << "Вариант\t9:3:3:1\nТегления\t0\nОпит\tне е започнал"
                                                    << QList<int>{} << "" << ""
                                                    << "Общо от завършените опити с този вариант\t1\nТегления в сбора\t";
    // All weights 0: draw 3 leaves the start-up class 0, draw 0 passes classes 0 and 4.
    QTest::newRow("Clear before any cross: counts, no test")
        << QList<int>{3, 0, 7} << QStringList{"clear", "compute", "tick*3"}
        << "Вариант\tне е избран\nТегления\t3\nОпит\tнезавършен" << QList<int>{1, 0, 0, 0, 2} << ""
        << "Без избран вариант решетката не дава съотношение, затова попаденията не се проверяват." << "";
}

void TestClipboard::copiesTheRun()
{
    QFETCH(QList<int>, cells);
    QFETCH(QStringList, actions);
    QFETCH(QString, run);
    QFETCH(QList<int>, hits);
    QFETCH(QString, test);
    QFETCH(QString, sentence);
    QFETCH(QString, pool);
    start(cells);
    // Stops replaying at the first action the helper reports as failed, so later steps do not run
    // on a window in an unknown state.
    for (const QString &action : actions) {
        act(*window, action);
        if (QTest::currentTestFailed())
            return;
    }
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);

    // Plain text: the parts as this row expects them.
    const QString text = data->text();
    // The whole text must equal what results::asText builds from the session's chart, the window's
    // locale and the pool, so the window copies nothing of its own.
    QCOMPARE(text, results::asText(window->session().chart(), window->locale(), window->session().pool()));
    // The pool of the lesson's finished runs of the cross comes last.
    const qsizetype poolAt = text.indexOf("\n\nОбщо от завършените опити");
    QCOMPARE(poolAt >= 0, !pool.isEmpty());
    if (poolAt >= 0) {
        // Skips the two newlines before the pool so the row's pool lines are matched from the
        // pool's first character.
        QVERIFY2(text.mid(poolAt + 2).startsWith(pool), qPrintable(text));
        QVERIFY(text.contains("χ² на сбора\t"));
    }
    // Cuts the pool away, then splits the rest at blank lines. A finished row gives three parts:
    // run, table and test. A sentence part follows, whose start alone is checked.
    QStringList parts = text.left(poolAt >= 0 ? poolAt : text.size()).trimmed().split("\n\n");
    QCOMPARE(parts.takeFirst(), run);
    // Reads the number after the draws label in the run part, such as 20 from the twenty-draw row.
    // It becomes the denominator of each row's frequency.
    const int drawCount = run.section("Тегления\t", 1).section('\n', 0, 0).toInt();
    if (hits.isEmpty()) {
        QVERIFY2(parts.isEmpty(), qPrintable(text));
    } else {
        QStringList rows = parts.takeFirst().split('\n');
        rows.removeFirst(); // the column names
        QList<int> shown;
        for (const QString &row : rows) {
            const QStringList cell = row.split('\t');
            // Each table row must have five cells. The second cell holds the hits and the third
            // the frequency. With 10 hits of 20 draws the third cell must read "50,00%" in this
            // locale.
            QCOMPARE(cell.size(), 5);
            shown << cell[1].toInt();
            // The observed frequency is the row's hits of the draws.
            QCOMPARE(cell[2], window->locale().toString(100.0 * cell[1].toInt() / drawCount, 'f', 2) + '%');
        }
        QCOMPARE(shown, hits);
        // Every draw falls into exactly one shown row, so the hits add up to the draws. In the
        // Clear-first row, 1 + 0 + 0 + 0 + 2 = 3.
        QCOMPARE(std::accumulate(shown.begin(), shown.end(), 0), drawCount);
        if (!test.isEmpty())
            QCOMPARE(parts.takeFirst(), test);
        // After the table and the optional test, exactly one part must remain, and it only has to
        // start with the row's sentence.
        QVERIFY(parts.size() == 1 && parts.first().startsWith(sentence));
    }

    // HTML: the same cells, read back by an HTML reader.
    QVERIFY(data->hasHtml());
    // The HTML is read back into cells and compared with the plain text's cells, so both forms
    // carry the same values in the same order.
    QCOMPARE(htmlCells(data->html(), Paragraphs::Keep), textCells(text));

    // The picture: the chart area as the window shows it, in device pixels.
    const QImage picture = decodedPng(data->data("image/png"));
    // The PNG is in device pixels, so a chart area of 400×300 at ratio 2 must give an 800×600
    // picture.
    const qreal ratio = window->devicePixelRatioF();
    QCOMPARE(picture.size(), (QSizeF(window->chartArea().size()) * ratio).toSize());
    // Both images are converted to RGB32 before comparing, so a difference in pixel format or
    // alpha cannot fail an otherwise equal picture.
    const QImage shown = window->grab(window->chartArea()).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(picture.convertToFormat(QImage::Format_RGB32) == shown);
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), shown);
    // A tall black bar 0 is in it, where the window paints it.
    if (window->session().chart().visible(0) && window->chartView()->barRect(0).height() > 20) {
        const QPointF foot = window->chartView()->barRect(0).bottomLeft() + QPointF(window->chartView()->barRect(0).width() / 2, -4)
            - window->chartArea().topLeft();
        QCOMPARE(picture.pixelColor((foot * ratio).toPoint()), QColor(Qt::black));
    }
}

// Text boxes keep Ctrl+C for their own selection; every other focus copies the results, picture
// included.
void TestClipboard::ctrlCFollowsTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("results"); // whether Ctrl+C copies the results, or else the box's selection

    QTest::newRow("the teaching text with a selection") << "teaching text selected" << false;
    QTest::newRow("the teaching text without a selection") << "teaching text" << false;
    QTest::newRow("the count box with a selection") << "count box selected" << false;
    QTest::newRow("Clear") << "Clear" << true;
    QTest::newRow("a cross button") << "cross 1" << true;
    QTest::newRow("the window") << "window" << true;
}

void TestClipboard::ctrlCFollowsTheFocus()
{
    QFETCH(QString, focus);
    QFETCH(bool, results);
    start(Twenty);
    for (const QString &action : QStringList{"c1", "compute", "tick*20"})
        act(*window, action);
    // Known text is put on the clipboard first, so a box that copies nothing leaves it there and
    // the comparison can tell.
    const QString before = QStringLiteral("на клипборда отпреди");
    QApplication::clipboard()->setText(before);

    QWidget *target = window.get();
    QString selection = before; // a box without a selection copies nothing
    if (focus.startsWith("teaching text")) {
        target = window->teachingText();
        if (focus.endsWith("selected")) {
            // The expected text comes from the cursor's own selection, so the check does not
            // depend on what the teaching text says at those positions.
            QTextCursor cursor = window->teachingText()->textCursor();
            cursor.setPosition(10);
            cursor.setPosition(400, QTextCursor::KeepAnchor);
            window->teachingText()->setTextCursor(cursor);
            selection = cursor.selection().toPlainText();
        }
    } else if (focus == "count box selected") {
        target = window->countBox();
        window->countBox()->selectAll();
        selection = QStringLiteral("20");
    } else if (focus != "window") {
        target = control(*window, focus);
    }
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             results ? results::asText(window->session().chart(), window->locale(), window->session().pool()) : selection);
    // Only a copy of the results carries an image; a box's selection is text alone.
    QCOMPARE(QApplication::clipboard()->mimeData()->hasImage(), results);
}

// Each row names where the right click lands and whether the chart's menu should open there.
void TestClipboard::contextMenu_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("menu");

    QTest::newRow("on a bar") << QStringList{"c1", "compute", "tick*20"} << "bar 0" << true;
    QTest::newRow("on the grid box in the chart") << QStringList{"c1"} << "grid box" << true;
    QTest::newRow("on the chart's background") << QStringList{"c1", "compute", "tick*20"} << "background" << true;
    QTest::newRow("on the crosses' frame") << QStringList{"c1", "compute", "tick*20"} << "cross frame" << false;
    QTest::newRow("on the count") << QStringList{"c1", "compute", "tick*20"} << "count box" << false;
}

void TestClipboard::contextMenu()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, where);
    QFETCH(bool, menu);
    start(Twenty);
    for (const QString &action : actions)
        act(*window, action);

    QPoint position;
    if (where == "bar 0")
        position = window->chartView()->barRect(0).center().toPoint();
    else if (where == "background")
        position = window->chartArea().topLeft() + QPoint(2, 2);
    else
        position = control(*window, where)->geometry().center();
    // Checks that the chosen point lies in the chart area exactly when a menu is expected, so each
    // row's position matches its claim.
    QVERIFY(window->chartArea().contains(position) == menu);
    // The event goes where a right click would send it: to the widget under the pointer,
    // which passes it on to the window unless it has a menu of its own.
    QWidget *target = window->childAt(position);
    if (!target)
        target = window.get();
    // The event's local position is mapped into the target widget, and its global position comes
    // from the window.
    QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFrom(window.get(), position),
                            window->mapToGlobal(position));
    QApplication::sendEvent(target, &event);

    auto *popup = window->findChild<QMenu *>("chartMenu");
    QCOMPARE(popup != nullptr, menu);
    if (!menu)
        return;
    QVERIFY(popup->isVisible());
    // Copy; the three paces; bringing back the last chart; saving and adding the runs; the
    // lesson view; the crosses of the other lessons, by their ratios.
    QCOMPARE(popup->actions().size(), 14);
    QCOMPARE(popup->actions().at(2), window->runActions().pace(sim::Pace::Normal));
    QCOMPARE(popup->actions().at(6), window->runActions().undo());
    QCOMPARE(popup->actions().at(8), window->resultFiles().saveAction());
    QCOMPARE(popup->actions().at(9), window->resultFiles().addAction());
    QCOMPARE(popup->actions().at(11), window->runActions().lessonView());
    const QMenu *others = popup->actions().at(13)->menu();
    QVERIFY(others);
    // The submenu holds the crosses from index CrossTable.size() up to CrossCount, and its first
    // entry is the window's own action for that first index.
    QCOMPARE(others->actions().size(), sim::CrossCount - int(sim::CrossTable.size()));
    QCOMPARE(others->actions().first(), window->runActions().cross(int(sim::CrossTable.size())));
    QCOMPARE(others->actions().first()->text(), QStringLiteral("3:1 – монохибридно кръстосване, пълно доминиране"));
    QCOMPARE(window->runActions().lessonView()->text(), QStringLiteral("Изглед за урок"));
    QCOMPARE(window->runActions().undo()->text(), QStringLiteral("Върни предишния опит"));
    QCOMPARE(window->runActions().undo()->shortcut(), QKeySequence(QKeySequence::Undo));
    QAction *copy = popup->actions().first();
    QCOMPARE(copy->text(), QStringLiteral("Копирай резултатите"));
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    // Triggering the menu's Copy must fill the clipboard just as Ctrl+C does, with text and
    // picture.
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), results::asText(window->session().chart(), window->locale(), window->session().pool()));
    QVERIFY(QApplication::clipboard()->mimeData()->hasImage());
}

// Shift+F10 opens the chart's menu only when the chart has focus; on Clear it opens nothing.
void TestClipboard::shiftF10OpensTheChartMenu_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("menu");
    QTest::newRow("on the chart") << "chart" << true;
    QTest::newRow("on Clear") << "Clear" << false;
}

// The keyboard's way to the chart's menu, as GNOME and Windows have it.
void TestClipboard::shiftF10OpensTheChartMenu()
{
    QFETCH(QString, focus);
    QFETCH(bool, menu);
    start(Twenty);
    act(*window, "c1");
    QWidget *focused = control(*window, focus);
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
    auto *popup = window->findChild<QMenu *>("chartMenu");
    QCOMPARE(popup != nullptr, menu);
    if (popup) {
        QVERIFY(popup->isVisible());
        // The menu is closed here, and cleanup closes any popup a failed check leaves open.
        popup->close();
    }
}

// Each locale here has digits of its own, so QChar::isDigit would also accept its non-Latin digits
// in the texts below.
void TestClipboard::latinDigitsEverywhere_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran);
    QTest::newRow("bn_BD") << QLocale(QLocale::Bengali, QLocale::Bangladesh);
}

// In a locale with digits of its own, the captions, the count, what a screen reader is
// told and what is copied all have the digits 0-9, as the count box always had.
void TestClipboard::latinDigitsEverywhere()
{
    QFETCH(QLocale, locale);
    const QList<int> cells = repeated({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 72);
    // The same 72 rounds of the sixteen cells as the finished 9:3:3:1 row of copiesTheRun. The run
    // is finished before Ctrl+C, so every text below has numbers in it.
    QVERIFY(openWindow(window, ScriptedDraws{{cells.begin(), cells.end()}}, locale));
    click(window->crossButton(1));
    click(window->computeButton());
    QVERIFY(finishRun(*window) > 0);
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    QStringList shown{window->countBox()->text(), window->announcement(), QApplication::clipboard()->text(),
                      QApplication::clipboard()->mimeData()->html()};
    for (int bar = 0; bar < 4; ++bar)
        shown << window->chartView()->bar(bar).caption;
    // Each text must be non-empty, so an empty caption or clipboard cannot pass. Any character Qt
    // counts as a digit must lie between '0' and '9'.
    for (const QString &text : shown) {
        QVERIFY2(!text.isEmpty(), "nothing shown");
        for (QChar c : text)
            QVERIFY2(!c.isDigit() || (c >= '0' && c <= '9'), qPrintable(text));
    }
    // The count shows 1141 draws, the length at which the 9:3:3:1 run ends in copiesTheRun.
    QCOMPARE(window->countBox()->text(), QStringLiteral("1141"));
}

MORVADEL_WINDOW_TEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
