// Ends a Qt Widgets program as soon as its first frame is painted and flushed, for
// counting the instructions that the start costs (bench/instructions). Loaded into the
// unchanged program with LD_PRELOAD:
//
//   LD_PRELOAD=build/bench/libbench_firstframe.so valgrind --tool=callgrind PROGRAM
//
// The repaint manager paints a window and its children and flushes the result to the
// platform in one go, beginning with the window's own paint event. Once that event is
// seen, an event posted behind it reaches the loop only after the flush; the process
// then ends at once, with _exit(), so that no tear-down is counted.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_painted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }
    void customEvent(QEvent *) override { _exit(0); }

private:
    bool m_painted = false;
};

// Every application the program makes gets the filter; --fit's short-lived one for
// measuring the screen paints nothing.
void watch()
{
    qApp->installEventFilter(new FirstFrame(qApp));
}

__attribute__((constructor)) void addWatch()
{
    qAddPreRoutine(watch);
}

} // namespace
