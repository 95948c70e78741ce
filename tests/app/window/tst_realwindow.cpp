#include "helpers.h"
#include "simulation/sampling.h"
#include "widgets/gridbox.h"
#include "window/mainwindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

// The window on a real X server, at whatever QT_SCALE_FACTOR the test runs under: what
// the offscreen platform cannot show, read back from the screen in device pixels.
class TestRealWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fixedSizeWindow();
    void startUpPixels();
    void finishedRunPixels();
    void tickRepaintsWhatAFullRepaintWould();

private:
    QImage grab();
    // The window as the X server holds it now, after the repaints already asked for and
    // without running the event loop, whose timer would tick the run on.
    QImage grabNow();
    // The colour at logical pixel (x, y), read from the top row of its device pixels,
    // where a sliver thinner than a logical pixel lies.
    QColor at(const QImage &image, int x, int y) const;

    std::unique_ptr<MainWindow> window;
};

void TestRealWindow::init()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(testing::openWindow(window, [] { return 0; }));
}

void TestRealWindow::cleanup()
{
    window.reset();
}

QImage TestRealWindow::grab()
{
    return testing::grabFromScreen(*window);
}

QImage TestRealWindow::grabNow()
{
    QCoreApplication::sendPostedEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

QColor TestRealWindow::at(const QImage &image, int x, int y) const
{
    const qreal ratio = window->devicePixelRatioF();
    return image.pixelColor(int((x + 0.5) * ratio), int(y * ratio));
}

void TestRealWindow::fixedSizeWindow()
{
    const qreal ratio = window->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QCOMPARE(window->size(), layout::ClientSize);
    QWindow *handle = window->windowHandle();
    QCOMPARE(handle->minimumSize(), layout::ClientSize);
    QCOMPARE(handle->maximumSize(), layout::ClientSize);
    QVERIFY(!(handle->flags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(grab().size(), (QSizeF(layout::ClientSize) * ratio).toSize());
    // The display box and its picture are drawn at the screen's resolution, not scaled up.
    const QPixmap box = window->gridBox()->grab();
    QCOMPARE(box.devicePixelRatio(), ratio);
    QVERIFY(qAbs(box.width() - 272 * ratio) <= 1);
    QVERIFY(qAbs(box.height() - 89 * ratio) <= 1);
}

void TestRealWindow::startUpPixels()
{
    const QImage image = grab();
    QCOMPARE(at(image, 300, 200), QColor(192, 192, 255));   // window background
    QCOMPARE(at(image, 98, 3), QColor(255, 192, 128));      // title label
    // Flat bars are a sliver each on the row their 5 twips touch.
    QCOMPARE(at(image, 40, 248), QColor(0, 0, 0));
    QCOMPARE(at(image, 40, 247), QColor(192, 192, 255));
    QCOMPARE(at(image, 320, 248), QColor(255, 255, 255));
    // The display box covers the chart's top with the start-up picture.
    int background = 0;
    for (int y = 34; y < 119; ++y)
        for (int x = 18; x < 286; ++x)
            background += at(image, x, y) == QColor(192, 192, 255);
    QCOMPARE(background, 0);
    // The green face of Compute, disabled at start-up.
    QCOMPARE(at(image, 370, 66).green() > at(image, 370, 66).red(), true);
}

void TestRealWindow::finishedRunPixels()
{
    testing::click(window->crossButton(1));
    testing::click(window->computeButton());
    while (window->runTimer().isActive())
        window->onTick();
    const QImage image = grab();
    // Bar 0 spans 495..3720 twips: rows 33 to 247, the display box gone from over it.
    QCOMPARE(at(image, 12, 100), QColor(0, 0, 0));
    QCOMPARE(at(image, 12, 33), QColor(0, 0, 0));
    QCOMPARE(at(image, 12, 247), QColor(0, 0, 0));
    QCOMPARE(at(image, 12, 32), QColor(192, 192, 255));
    // Its caption, "99.40%" or so, is written in white from the bar's top.
    int white = 0;
    for (int y = 33; y < 50; ++y)
        for (int x = 8; x < 73; ++x)
            white += at(image, x, y).lightness() > 200;
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
    // The hidden bar 4 leaves the background.
    QCOMPARE(at(image, 320, 247), QColor(192, 192, 255));
}

// A tick repaints no more than the strips under the captions: what it leaves on the
// screen must be what a repaint of the whole window gives, at every scale factor.
void TestRealWindow::tickRepaintsWhatAFullRepaintWould()
{
    // Every class of 1:4:6:4:1 in play, captions in the pupils' notation.
    QVERIFY(testing::openWindow(window, sim::CellDraw(20240917), QLocale(QLocale::Bulgarian, QLocale::Bulgaria)));
    testing::click(window->crossButton(0));
    testing::click(window->computeButton());
    window->repaint();

    int checked = 0;
    for (int tick = 1; window->runTimer().isActive(); ++tick) {
        window->onTick();
        // Every tick while the captions come into view, then now and then, and the last.
        if (tick > 120 && tick % 10 != 0 && window->runTimer().isActive())
            continue;
        const QImage partial = grabNow();
        window->repaint();
        const QImage full = grabNow();
        QCOMPARE(partial.size(), full.size());
        if (partial != full) {
            QRect differs;
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x)
                    if (partial.pixel(x, y) != full.pixel(x, y))
                        differs |= QRect(x, y, 1, 1);
            QFAIL(qPrintable(QStringLiteral("tick %1: device pixels (%2, %3) to (%4, %5) differ")
                                 .arg(tick).arg(differs.left()).arg(differs.top()).arg(differs.right())
                                 .arg(differs.bottom())));
        }
        ++checked;
    }
    QVERIFY(window->session().chart().finished());
    QVERIFY(checked > 120);
}

MORVADEL_WINDOW_TEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
