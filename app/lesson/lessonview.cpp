#include "lesson/lessonview.h"

#include "lesson/lessonaccessible.h"
#include "window/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

LessonView::LessonView(MainWindow *window) : QWidget(window, Qt::Window), m_window(window)
{
    setObjectName(QStringLiteral("lessonView"));
    setWindowTitle(QStringLiteral("Изглед за урок – ") + window->windowTitle());
    setWindowIcon(window->windowIcon());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 300);
    for (sim::Pace pace : sim::Paces)
        addAction(window->paceAction(pace));
    addAction(window->undoAction());
    addAction(window->lessonAction());
    connect(window, &MainWindow::changed, this, &LessonView::follow);
    resize(1024, 768);
}

lesson::Shown LessonView::shown() const
{
    return {&m_window->chart(), m_window->pace(), m_window->pool(), m_window->locale(),
            m_focusShown && isActiveWindow() ? m_focus : -1};
}

void LessonView::open()
{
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
    m_layout = lesson::layOut(size(), m_window->chart());
    lesson::fitFooter(m_layout, lesson::footerText(shown()));
    m_focus = std::clamp(m_focus, 0, std::max(0, itemCount() - 1));
    rememberBars();
}

void LessonView::rememberBars()
{
    m_barEnds.clear();
    m_hits.clear();
    for (const lesson::Row &row : m_layout.rows) {
        m_barEnds << lesson::barRect(row, m_window->chart()).right();
        m_hits << m_window->chart().hits(row.bar);
    }
}

void LessonView::follow()
{
    const sim::Chart &chart = m_window->chart();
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
                const qreal before = i < m_barEnds.size() ? m_barEnds[i] : row.lane.right();
                const qreal edge = 3 + std::max(1.0, std::min(width(), height()) * 0.002);
                if (end != before) {
                    dirty += QRectF(std::min(end, before) - edge, row.lane.top(), std::abs(end - before) + 2 * edge,
                                    row.lane.height()).toAlignedRect();
                }
                dirty += row.share.toAlignedRect();
                if (i >= m_hits.size() || m_hits[i] != chart.hits(row.bar))
                    dirty += row.hits.toAlignedRect();
            }
        }
        if (chart.lastCell() != m_lastCell && m_layout.cross >= 0) {
            for (int cell : {m_lastCell, chart.lastCell()}) {
                if (cell >= 0) {
                    const QRectF rect = lesson::itemRect(m_layout, lesson::squareCellOfDraw(m_layout.cross, cell));
                    dirty += lesson::litFrame(m_layout, rect);
                }
            }
        }
        if (int(m_window->pace()) != m_pace)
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
    m_draws = chart.draws();
    m_lastCell = chart.lastCell();
    rememberBars();
    m_pace = int(m_window->pace());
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
    const int columns = std::max(1, m_layout.squareColumns - 1);
    const bool inSquare = m_focus < sim::CellCount;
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
        moveFocus(inSquare && m_focus + columns < sim::CellCount ? m_focus + columns
                  : inSquare                                    ? sim::CellCount
                                                                : m_focus + 1);
        return;
    case Qt::Key_Up:
        moveFocus(!inSquare && m_focus == sim::CellCount ? sim::CellCount - columns
                  : inSquare                              ? m_focus - columns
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
        update(focusMarkRect());
        // A screen reader hears where the keyboard is once it has heard the window.
        if (event->type() == QEvent::WindowActivate && itemCount() > 0) {
            QMetaObject::invokeMethod(
                this, [this] { lessonaccessible::announceFocus(*this); }, Qt::QueuedConnection);
        }
    }
    return QWidget::event(event);
}

void LessonView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("lessonMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *compute = menu->addAction(m_window->computeButton()->text().remove(QLatin1Char('&')), m_window,
                                       &MainWindow::onCompute);
    compute->setEnabled(m_window->computeButton()->isEnabled());
    menu->addAction(m_window->clearButton()->text().remove(QLatin1Char('&')), m_window, &MainWindow::onClear);
    QMenu *crosses = menu->addMenu(QStringLiteral("Вариант"));
    for (int i = 0; i < int(sim::CrossTable.size()); ++i) {
        QRadioButton *button = m_window->crossButton(i);
        QAction *cross = crosses->addAction(button->text().remove(QLatin1Char('&')), button, &QRadioButton::click);
        cross->setCheckable(true);
        cross->setChecked(m_window->chart().cross() == i);
    }
    menu->addSeparator();
    for (sim::Pace pace : sim::Paces)
        menu->addAction(m_window->paceAction(pace));
    menu->addSeparator();
    menu->addAction(m_window->undoAction());
    menu->addSeparator();
    menu->addAction(m_window->lessonAction());
    menu->popup(event->globalPos());
}

void LessonView::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    m_window->lessonAction()->setChecked(false);
    m_focusShown = false;
}
