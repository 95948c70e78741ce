// The lesson view: one run shown in two windows, its square lit where the draw fell, its
// bars in the square's colours, and every text whole and apart at any size.

#include "content/gridtable.h"
#include "helpers.h"
#include "lesson/lessonview.h"
#include "simulation/percentages.h"
#include "simulation/sampling.h"
#include "words/chartdescription.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <map>
#include <set>

using namespace testing;

class TestLessonView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void drawsLightCellsOfTheirClass();
    void inkReadsOnEveryClassColour();
    void textsWholeAndApartAtEverySize_data();
    void textsWholeAndApartAtEverySize();
    void digitsReadableFromTheBackRow_data();
    void digitsReadableFromTheBackRow();
    void oneRunTwoViews();
    void litCellAndBarColoursOnScreen();
    void ticksRepaintWhatAFullPaintWould();
    void opensAndClosesFromTheKeyboard();
    void fitsItsScreen();
    void readerHearsCellsAndBars();

private:
    LessonView *openView(QSize size);

    std::unique_ptr<MainWindow> m_window;
    ScriptedDraws *m_draws = nullptr;
};

void TestLessonView::init()
{
    auto draws = std::make_shared<ScriptedDraws>();
    m_draws = draws.get();
    QVERIFY(openWindow(m_window, [draws] { return (*draws)(); }, QLocale(QLocale::Bulgarian, QLocale::Bulgaria)));
}

void TestLessonView::cleanup()
{
    m_window.reset();
}

LessonView *TestLessonView::openView(QSize size)
{
    m_window->showLessonView(true);
    LessonView *view = m_window->lessonView();
    view->showNormal();
    view->resize(size);
    QCoreApplication::processEvents();
    return view;
}

// Every cell of a cross's square is lit by as many of the sixteen draws (one each in a
// square of sixteen), and the cell lit is of the class whose bar the draw grows.
void TestLessonView::drawsLightCellsOfTheirClass()
{
    for (int cross = 0; cross < sim::CrossCount; ++cross) {
        const content::Grid &grid = content::gridOf(sim::crossAt(cross).picture);
        std::map<int, int> lit;
        for (int cell = 0; cell < sim::CellCount; ++cell) {
            const int inner = lesson::squareCellOfDraw(cross, cell);
            QVERIFY2(inner >= 0 && inner < grid.innerCells(), qPrintable(QString::number(cell)));
            ++lit[inner];
            QCOMPARE(grid.cellClasses[inner], sim::classify(sim::crossAt(cross).weights, cell, 0));
        }
        QCOMPARE(int(lit.size()), grid.innerCells());
        for (const auto &[inner, draws] : lit)
            QCOMPARE(draws, sim::CellCount / grid.innerCells());
    }
}

void TestLessonView::inkReadsOnEveryClassColour()
{
    for (int picture = 0; picture < content::PictureCount; ++picture) {
        for (const content::GridClass &cls : content::gridOf(picture).classes)
            QVERIFY2(lesson::contrastRatio(cls.fill, lesson::inkOn(cls.fill)) >= 4.5, qPrintable(cls.fill.name()));
    }
    QCOMPARE(lesson::contrastRatio(Qt::black, Qt::white), 21.0);
}

void TestLessonView::textsWholeAndApartAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("cross");
    QTest::addColumn<bool>("finished");
    const QList<QSize> sizes{{800, 600}, {1024, 768}, {1920, 1080}, {1080, 1920}, {3840, 2160}, {2160, 3840}, {600, 800}};
    for (QSize size : sizes) {
        for (int cross = -1; cross < sim::CrossCount; ++cross) {
            for (bool finished : {false, true}) {
                if (cross < 0 && finished)
                    continue;
                QTest::addRow("%dx%d cross %d%s", size.width(), size.height(), cross, finished ? " finished" : "")
                    << size << cross << finished;
            }
        }
    }
}

// No text leaves its box, no box leaves the view, and no two texts, nor a text and the
// square or a bar's lane, share a pixel: mid-run, and at the end with the verdict and the
// pool, whose sentences are the longest the view writes.
void TestLessonView::textsWholeAndApartAtEverySize()
{
    QFETCH(QSize, size);
    QFETCH(int, cross);
    QFETCH(bool, finished);
    // A run that hits the rarest class most: every bar far from its grid share.
    m_draws->cells = {15, 15, 15, 0, 9, 12};
    if (cross >= 0) {
        m_window->onCrossChosen(cross);
        act(*m_window, QStringLiteral("compute"));
        if (finished) {
            act(*m_window, QStringLiteral("finish"));
            // A second run pools with the first.
            m_window->onCrossChosen(cross);
            act(*m_window, QStringLiteral("compute"));
            act(*m_window, QStringLiteral("finish"));
        } else {
            act(*m_window, QStringLiteral("tick*5"));
        }
    }
    LessonView *view = openView(size);
    QCOMPARE(view->size(), size);
    const lesson::Layout &layout = view->sceneLayout();
    const QRectF whole{QPointF(0, 0), QSizeF(size)};
    const QList<lesson::Text> texts = view->texts();
    if (finished)
        QVERIFY(std::ranges::any_of(texts, [](const lesson::Text &t) { return t.text.contains(QStringLiteral("χ²")); }));
    const qreal slack = 0.5;
    for (int i = 0; i < texts.size(); ++i) {
        const lesson::Text &text = texts[i];
        const QString what = QStringLiteral("%1 in %2,%3 %4x%5")
                                 .arg(text.text.left(40))
                                 .arg(text.box.x()).arg(text.box.y()).arg(text.box.width()).arg(text.box.height());
        QVERIFY2(whole.contains(text.box), qPrintable(what));
        QVERIFY2(text.box.adjusted(-slack, -slack, slack, slack).contains(lesson::inkRect(text)), qPrintable(what));
        QVERIFY2(text.font.pixelSize() >= 8, qPrintable(what));
        if (!text.subscriptDigits) {
            QVERIFY2(!text.box.intersects(layout.square), qPrintable(what));
            for (const lesson::Row &row : layout.rows)
                QVERIFY2(!text.box.intersects(row.lane), qPrintable(what));
        }
        for (int j = 0; j < i; ++j)
            QVERIFY2(!text.box.intersects(texts[j].box), qPrintable(what + QStringLiteral(" / ") + texts[j].text.left(40)));
    }
}

// Captions read from the back of a classroom: their digits stand at least 2.5% of the
// view's shorter side, for every cross, at every size up to a 4K projector.
void TestLessonView::digitsReadableFromTheBackRow_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080), QSize(3840, 2160), QSize(2160, 3840)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

void TestLessonView::digitsReadableFromTheBackRow()
{
    QFETCH(QSize, size);
    LessonView *view = openView(size);
    const int shorter = std::min(size.width(), size.height());
    for (int cross = 0; cross < sim::CrossCount; ++cross) {
        m_window->onCrossChosen(cross);
        const lesson::Layout &layout = view->sceneLayout();
        QCOMPARE(layout.cross, cross);
        for (const QFont &font : {layout.numberFont, layout.headingFonts[1]}) {
            const qreal digits = QFontMetricsF(font).tightBoundingRect(QStringLiteral("0123456789")).height();
            QVERIFY2(digits >= 0.025 * shorter, qPrintable(QStringLiteral("cross %1: %2 px").arg(cross).arg(digits)));
        }
    }
}

// The view reads the window's chart: after any draws, its numbers are the window's.
void TestLessonView::oneRunTwoViews()
{
    LessonView *view = openView({1280, 720});
    m_draws->cells = {0, 9, 12, 15, 3, 3, 10, 15, 1};
    act(*m_window, QStringLiteral("c1"));
    act(*m_window, QStringLiteral("compute"));
    for (int tick = 1; tick <= 12; ++tick) {
        act(*m_window, QStringLiteral("tick"));
        const sim::Chart &chart = m_window->session().chart();
        QStringList shown;
        for (const lesson::Text &text : view->texts())
            shown << text.text;
        QVERIFY(shown.contains(QStringLiteral("Тегления: ") + m_window->countBox()->text()));
        for (const lesson::Row &row : view->sceneLayout().rows) {
            QVERIFY(shown.contains(QString::number(chart.hits(row.bar))));
            QVERIFY(shown.contains(sim::shareCaption(100.0 * chart.hits(row.bar) / tick, m_window->locale())));
        }
    }
    // A pace set in the main window shows at once.
    m_window->setPace(sim::Pace::Fast, true);
    QVERIFY(view->texts()[2].text.contains(QStringLiteral("100 тегления в секунда")));
    // So does a pool that files of results bring in the middle of a run.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("runs.csv"));
    act(*m_window, QStringLiteral("finish"));
    QVERIFY(m_window->resultFiles().save(file));
    // As another lesson's run, made at another time: the lesson's own is not added twice.
    {
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QByteArray bytes = saved.readAll();
        saved.close();
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(bytes.replace("опит,20", "опит,19"));
    }
    act(*m_window, QStringLiteral("clear"));
    act(*m_window, QStringLiteral("compute"));
    act(*m_window, QStringLiteral("tick*3"));
    QVERIFY(m_window->runTimer().isActive());
    const auto footer = [view] { return view->sceneLayout().footerText; };
    QVERIFY(footer().contains(QStringLiteral("1 опит,")));
    QVERIFY(m_window->resultFiles().add({file}));
    QVERIFY2(footer().contains(QStringLiteral("2 опита,")), qPrintable(footer()));
}

// Opened full screen at any scale factor (QT_SCALE_FACTOR=4 in tst_lessonview_scale4, on
// a screen of 800 x 600): the view is the screen, and its foot, the pool's line, on it.
void TestLessonView::fitsItsScreen()
{
    act(*m_window, QStringLiteral("c1"));
    m_window->showLessonView(true);
    LessonView *view = m_window->lessonView();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QRect screen = view->screen()->geometry();
    QVERIFY2(screen.contains(view->geometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                 .arg(view->width()).arg(view->height()).arg(screen.width()).arg(screen.height())));
    // A window manager makes a window at least as large as it asks to be.
    QVERIFY2(screen.size().expandedTo(view->minimumSize()) == screen.size(),
             qPrintable(QStringLiteral("at least %1x%2").arg(view->minimumWidth()).arg(view->minimumHeight())));
    QVERIFY(QRectF(view->rect()).contains(view->sceneLayout().footer));
}

// Painted: the lit cell wears the light's yellow where the draw fell and nowhere else,
// and each bar has the colour of its class's cells.
void TestLessonView::litCellAndBarColoursOnScreen()
{
    LessonView *view = openView({1024, 768});
    act(*m_window, QStringLiteral("c1"));
    act(*m_window, QStringLiteral("compute"));
    const lesson::Layout &layout = view->sceneLayout();
    const QColor lit(255, 214, 0);
    const auto yellowAt = [&](const QImage &image, int inner) {
        const QRectF cell = lesson::itemRect(layout, inner);
        // The frame runs across the cell's edges: the inside of both its left and its right
        // edge is yellow only when the cell itself is lit, not a neighbour.
        const int y = int(cell.center().y());
        return QColor(image.pixel(QPoint(int(cell.left() + cell.width() * 0.03), y))) == lit
            && QColor(image.pixel(QPoint(int(cell.right() - cell.width() * 0.03), y))) == lit;
    };
    for (int drawn : {0, 9, 12, 15, 5}) {
        m_draws->cells = {drawn};
        act(*m_window, QStringLiteral("tick"));
        const QImage image = view->grab().toImage();
        const int inner = lesson::squareCellOfDraw(1, drawn);
        for (int cell = 0; cell < sim::CellCount; ++cell)
            QCOMPARE(yellowAt(image, cell), cell == inner);
    }
    // Every class has hits now: its bar, in the middle of its drawn length, is its cells' colour.
    const QImage image = view->grab().toImage();
    const auto &picture = content::grids::Pictures[sim::CrossTable[1].picture];
    for (const lesson::Row &row : layout.rows) {
        const qreal length = row.lane.width() * m_window->session().chart().observedFrequency(row.bar);
        QVERIFY(length > 4);
        const QColor bar(image.pixel(QPoint(int(row.lane.left() + length / 2), int(row.lane.center().y()))));
        QCOMPARE(bar, QColor(content::grids::swatch(picture.classes[std::size_t(row.bar)].swatch).fill));
        const int inner = int(picture.cells.find(char('0' + row.bar)));
        const QRectF cell = lesson::itemRect(layout, inner);
        QCOMPARE(QColor(image.pixel(QPoint(int(cell.right() - cell.width() * 0.2), int(cell.top() + cell.height() * 0.2)))),
                 bar);
    }
}

// A tick repaints only what it changes: what is on the screen after many ticks is what
// painting the whole view anew gives, pixel for pixel, whatever the bars, the numbers and
// the light have done in between.
void TestLessonView::ticksRepaintWhatAFullPaintWould()
{
    LessonView *view = openView({1280, 800});
    QVERIFY(QTest::qWaitForWindowExposed(view));
    m_draws->cells = {15, 0, 9, 12, 15, 15, 4, 10, 13, 15, 0, 1, 2, 3, 7, 11, 14, 15, 8, 9};
    act(*m_window, QStringLiteral("c1"));
    act(*m_window, QStringLiteral("compute"));
    for (int tick = 1; tick <= 20; ++tick) {
        act(*m_window, QStringLiteral("tick"));
        if (tick == 10)
            m_window->setPace(sim::Pace::Fast, true);
        QCoreApplication::processEvents();
        const QImage onScreen = view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.size(), whole.size());
        if (onScreen != whole) {
            whole.save(QDir::temp().filePath(QStringLiteral("lesson-whole.png")));
            onScreen.save(QDir::temp().filePath(QStringLiteral("lesson-screen.png")));
            QFAIL(qPrintable(QStringLiteral("tick %1 left pixels behind").arg(tick)));
        }
    }
}

void TestLessonView::opensAndClosesFromTheKeyboard()
{
    act(*m_window, QStringLiteral("c1"));
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    LessonView *view = m_window->lessonView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(view->isFullScreen());
    QVERIFY(m_window->runActions().lessonView()->isChecked());
    QVERIFY(QTest::qWaitForWindowActive(view));
    // The keyboard is in the view, at its first item, for a screen reader too.
    QTRY_VERIFY(view->isActiveWindow());
    QCOMPARE(view->focusItem(), 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(view)->focusChild()->text(QAccessible::Name),
             QStringLiteral("AABB, фенотипен клас A_B_"));
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    QVERIFY(!m_window->runActions().lessonView()->isChecked());
    // F11 from either window toggles it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(view->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_F11);
    QVERIFY(!view->isVisible());
    QCOMPARE(m_window->lessonView(), view);
    // The window's pace keys work in the view too.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(m_window->session().pace(), sim::Pace::Fast);
}

// A screen reader finds the square's cells by genotype and class, and the bars read in
// full with the grid's share; the arrow keys move its focus from cell to cell and on to
// the bars.
void TestLessonView::readerHearsCellsAndBars()
{
    m_draws->cells = {0, 0, 9, 15};
    act(*m_window, QStringLiteral("c1"));
    act(*m_window, QStringLiteral("compute"));
    act(*m_window, QStringLiteral("tick*4"));
    LessonView *view = openView({1024, 768});
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTRY_VERIFY(view->isActiveWindow());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    QVERIFY(iface);
    QStringList cells;
    QList<QAccessibleInterface *> bars;
    QStringList texts;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child->state().invisible)
            continue;
        if (child->role() == QAccessible::Cell)
            cells << child->text(QAccessible::Name);
        else if (child->role() == QAccessible::ProgressBar)
            bars << child;
        else if (child->role() == QAccessible::StaticText)
            texts << child->text(QAccessible::Name);
    }
    QCOMPARE(cells.size(), 16);
    QCOMPARE(cells.first(), QStringLiteral("AABB, фенотипен клас A_B_"));
    QCOMPARE(cells.last(), QStringLiteral("aabb, фенотипен клас aabb"));
    QVERIFY(texts.contains(QStringLiteral("Тегления: 4")));
    QCOMPARE(bars.size(), 4);
    QCOMPARE(bars[0]->text(QAccessible::Name), QStringLiteral("Фенотипен клас A_B_"));
    QCOMPARE(bars[0]->text(QAccessible::Description),
             chartdescription::barDetails(m_window->session().chart(), 0, m_window->locale()));
    QVERIFY(bars[0]->text(QAccessible::Description).contains(QStringLiteral("По решетката: 9/16 = 56,25%")));
    QCOMPARE(bars[0]->valueInterface()->currentValue().toDouble(), 50.0);

    QCOMPARE(iface->focusChild()->text(QAccessible::Name), cells.first());
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), cells[1]);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), cells[5]);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(iface->focusChild(), bars.last());
    QVERIFY(iface->focusChild()->state().focused);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), cells.first());
    // The lit cell says so.
    const int lit = lesson::squareCellOfDraw(1, 15);
    QVERIFY(iface->child(iface->indexOfChild(bars[0]) - 16 + lit)->text(QAccessible::Description)
                .contains(QStringLiteral("Последната изтеглена клетка")));
}

MORVADEL_WINDOW_TEST_MAIN(TestLessonView)
#include "tst_lessonview.moc"
