// The window for screen readers: its child widgets as Qt describes them, then the labels
// that it paints itself: the title, the chart's five bars (the chart view's parts) and
// the status of its news (the announcer's).

#include "window/mainwindow.h"

#include "reader/accessibility.h"
#include "reader/paintedparts.h"
#include "widgets/chartview.h"

namespace {

class TitlePart : public PaintedPart<MainWindow> {
public:
    using PaintedPart::PaintedPart;

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? owner()->title().caption : QString();
    }
    QRect rect() const override { return onScreen(owner()->titleRect()); }
    QAccessible::Role role() const override { return QAccessible::Heading; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !owner()->isVisible();
        return s;
    }
};

class WindowAccessible : public WidgetWithParts {
public:
    explicit WindowAccessible(MainWindow *window) : WidgetWithParts(window, QAccessible::Window)
    {
        add(new TitlePart(window));
        ChartView *chart = window->chartView();
        for (int i = 0; i < sim::ClassCount; ++i)
            chart->setBarPart(i, add(chart->createBarPart(i)));
        window->announcer().setStatusPart(add(window->announcer().createStatusPart()));
    }
};

} // namespace

void MainWindow::installAccessibility()
{
    accessibility::registerInterface<MainWindow, WindowAccessible>();
}
