/*
 * Shows a run session's chart as a full-screen lesson window: the lesson namespace computes the
 * geometry into m_layout, and this view keeps it current, paints it, and handles keys, focus and a
 * context menu. relayout() rebuilds everything on resize or when the cross changes. Otherwise
 * follow() compares the chart with what was remembered after the previous call (draws, last lit
 * cell, bar ends, hits, pace) and repaints only the regions that changed. Keyboard focus walks the
 * square's inner cells and then the chart's rows, and every move is announced to screen readers.
 */
#include "lesson/lessonview.h"

#include "actions/runactions.h"
#include "lesson/lessonaccessible.h"
#include "reader/accessibility.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

// Qt::Window makes the view a top-level window of its own, while parenting it to `window` ties its
// lifetime to that window.
LessonView::LessonView(const session::RunSession &session, RunActions &actions, QWidget *window)
    : QWidget(window, Qt::Window), m_window(window), m_session(session), m_actions(actions)
{
    setObjectName(QStringLiteral("lessonView"));
    // The window's caption names a cross that no button shows: so does the view's.
    const auto showTitle = [this](const QString &title) { setWindowTitle(QStringLiteral("Изглед за урок – ") + title); };
    showTitle(window->windowTitle());
    connect(window, &QWidget::windowTitleChanged, this, showTitle);
    setWindowIcon(window->windowIcon());
    setFocusPolicy(Qt::StrongFocus);
    // Qt skips erasing the background before each paint event, so updates of small regions cost no
    // full clear.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 300);
    actions.addKeysTo(this);
    resize(1024, 768);
}

void LessonView::installAccessibility()
{
    // The factory is registered for LessonView's meta-object, which is why the cast to LessonView
    // is made without a check.
    accessibility::registerInterface(staticMetaObject, [](QObject *object) {
        return lessonaccessible::create(static_cast<LessonView *>(object));
    });
}

QLocale LessonView::runLocale() const
{
    return m_window->locale();
}

lesson::Shown LessonView::shown() const
{
    // A focus item is passed only after a key has moved it and while the window is active;
    // otherwise -1 is passed and no mark is painted.
    return {&m_session.chart(), m_session.pace(), m_session.pool(), runLocale(),
            m_focusShown && isActiveWindow() ? m_focus : -1};
}

void LessonView::open()
{
    // setScreen() needs the native window, so it is created first if the view has never been
    // shown.
    if (!windowHandle())
        create();
    QScreen *screen = m_window->screen();
    windowHandle()->setScreen(screen);
    // A large scale factor leaves a small screen few logical pixels (1920 x 1080 at 4 is
    // 480 x 270): the view never asks for more than the screen has, or its foot is cut.
    setMinimumSize(QSize(400, 300).boundedTo(screen->geometry().size()));
    // Without a window manager nobody else gives a full-screen window the screen's size.
    setGeometry(screen->geometry());
    showFullScreen();
    activateWindow();
}

void LessonView::relayout()
{
    // The order matters: the footer is fitted to the new layout, focus is clamped to the new item
    // count, and the bar ends are taken from this layout so that follow() compares against the
    // same geometry.
    m_layout = lesson::layOut(size(), m_session.chart());
    lesson::fitFooter(m_layout, lesson::footerText(shown()));
    // The inner max keeps clamp's upper bound from going below its lower bound when there are no
    // items before a cross.
    m_focus = std::clamp(m_focus, 0, std::max(0, itemCount() - 1));
    rememberBars();
}

void LessonView::rememberBars()
{
    // The lists hold one entry per row, in the order of m_layout.rows, because follow() indexes
    // them by row.
    m_barEnds.clear();
    m_hits.clear();
    for (const lesson::Row &row : m_layout.rows) {
        m_barEnds << lesson::barRect(row, m_session.chart()).right();
        m_hits << m_session.chart().hits(row.bar);
    }
}

void LessonView::follow()
{
    const sim::Chart &chart = m_session.chart();
    // A new cross moves every box, so the whole view is repainted.
    if (chart.cross() != m_layout.cross) {
        relayout();
        update();
    } else {
        QRegion dirty;
        if (chart.draws() != m_draws) {
            dirty += m_layout.drawsCount.toAlignedRect();
            // Each bar from its old end to its new one, and its numbers.
            for (int i = 0; i < m_layout.rows.size(); ++i) {
                const lesson::Row &row = m_layout.rows[i];
                const qreal end = lesson::barRect(row, chart).right();
                // A row with no remembered end is dirtied from its new end to the lane's right
                // edge.
                const qreal before = i < m_barEnds.size() ? m_barEnds[i] : row.lane.right();
                // The margin beyond both bar ends grows with the view. For example, at 1000 x 800
                // it is 3 + max(1, 1.6) = 4.6 px.
                const qreal edge = 3 + std::max(1.0, std::min(width(), height()) * 0.002);
                if (end != before) {
                    dirty += QRectF(std::min(end, before) - edge, row.lane.top(), std::abs(end - before) + 2 * edge,
                                    row.lane.height()).toAlignedRect();
                }
                // Every class's observed share changes with each new draw, whereas hits change
                // only for the class that was hit.
                dirty += row.share.toAlignedRect();
                if (i >= m_hits.size() || m_hits[i] != chart.hits(row.bar))
                    dirty += row.hits.toAlignedRect();
            }
        }
        // Both the previously lit frame and the new one are repainted, so the old frame goes dark.
        // An inner-cell index doubles as an item index because items start with the inner cells.
        if (chart.lastCell() != m_lastCell && m_layout.cross >= 0) {
            for (int cell : {m_lastCell, chart.lastCell()}) {
                if (cell >= 0) {
                    const QRectF rect = lesson::itemRect(m_layout, lesson::squareCellOfDraw(m_layout.cross, cell));
                    dirty += lesson::litFrame(m_layout, rect);
                }
            }
        }
        if (int(m_session.pace()) != m_pace)
            dirty += m_layout.heading[2].toAlignedRect();
        // The end of a run and the pool change only between draws: at a run's end, a reset,
        // or files of results added, never with a tick that goes on.
        if (chart.draws() <= m_draws || chart.draws() == 0 || chart.finished()) {
            const QString footer = lesson::footerText(shown());
            if (footer != m_layout.footerText) {
                lesson::fitFooter(m_layout, footer);
                dirty += m_layout.footer.toAlignedRect();
            }
        }
        update(dirty);
    }
    // These values are stored after the comparison, so the next follow() diffs against this state.
    m_draws = chart.draws();
    m_lastCell = chart.lastCell();
    rememberBars();
    m_pace = int(m_session.pace());
}

void LessonView::resizeEvent(QResizeEvent *event)
{
    relayout();
    QWidget::resizeEvent(event);
}

void LessonView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    lesson::paint(painter, m_layout, shown(), event->region());
}

QRect LessonView::focusMarkRect() const
{
    // Before a cross there are no items, and no mark.
    if (itemCount() == 0)
        return {};
    // The mark reaches 4 px beyond the item on each side; moveFocus() repaints this rectangle
    // before and after a move.
    return lesson::itemRect(m_layout, m_focus).toAlignedRect().adjusted(-4, -4, 4, 4);
}

void LessonView::moveFocus(int item)
{
    const int count = itemCount();
    if (count == 0)
        return;
    const QRect before = focusMarkRect();
    m_focus = std::clamp(item, 0, count - 1);
    m_focusShown = true;
    update(before);
    update(focusMarkRect());
    lessonaccessible::announceFocus(*this);
}

void LessonView::keyPressEvent(QKeyEvent *event)
{
    // With a 4 x 4 inner grid (16 cells, 4 columns), Down from cell 13 goes to item 16, the first
    // row, because 17 is not below 16. Up from item 16 goes back to cell 12.
    const int columns = std::max(1, m_layout.squareColumns - 1);
    const int cells = m_layout.innerCells();
    const bool inSquare = m_focus < cells;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F11:
        close();
        return;
    case Qt::Key_Right:
        moveFocus(m_focus + 1);
        return;
    case Qt::Key_Left:
        moveFocus(m_focus - 1);
        return;
    case Qt::Key_Down:
        moveFocus(inSquare && m_focus + columns < cells ? m_focus + columns
                  : inSquare                           ? cells
                                                       : m_focus + 1);
        return;
    case Qt::Key_Up:
        // Up from the top row of the square gives a negative index, which moveFocus() clamps to 0.
        moveFocus(!inSquare && m_focus == cells ? cells - columns
                  : inSquare                     ? m_focus - columns
                                                 : m_focus - 1);
        return;
    case Qt::Key_Home:
        moveFocus(0);
        return;
    case Qt::Key_End:
        moveFocus(itemCount() - 1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool LessonView::event(QEvent *event)
{
    // The view has no child widgets: its keys are its window's, and so is its focus.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        // The focus mark is drawn only while the window is active, so it is repainted whenever
        // activation changes.
        update(focusMarkRect());
        // A screen reader hears where the keyboard is once it has heard the window.
        if (event->type() == QEvent::WindowActivate && itemCount() > 0) {
            // The announcement is queued so that it follows the activation's own handling.
            QMetaObject::invokeMethod(
                this, [this] { lessonaccessible::announceFocus(*this); }, Qt::QueuedConnection);
        }
    }
    return QWidget::event(event);
}

void LessonView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is parented to the view and deletes itself once closed.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("lessonMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_actions.compute());
    menu->addAction(m_actions.clear());
    m_actions.addCrossesTo(menu, RunActions::Crosses::Variants, m_session.chart().cross());
    m_actions.addCrossesTo(menu, RunActions::Crosses::OtherLessons, m_session.chart().cross());
    menu->addSeparator();
    for (sim::Pace pace : sim::Paces)
        menu->addAction(m_actions.pace(pace));
    menu->addSeparator();
    menu->addAction(m_actions.undo());
    menu->addSeparator();
    menu->addAction(m_actions.lessonView());
    menu->popup(event->globalPos());
}

void LessonView::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The action is unchecked however the view was closed, including by Escape or F11. The mark
    // stays hidden until a key moves focus again.
    m_actions.lessonView()->setChecked(false);
    m_focusShown = false;
}
