#include "helpers.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>

// The colour-filled buttons and the option frame read back from a real X server, in
// device pixels at whatever QT_SCALE_FACTOR the test runs under.
namespace {

enum class ButtonState { Enabled, Disabled, Hovered, Pressed, Focused };

constexpr QColor Green(0, 255, 0);
constexpr QColor Red(255, 0, 0);
constexpr QColor FrameInside(192, 192, 255);

// WCAG 2.x contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](int component) {
            const double c = component / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestButtonFaces : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void faces_data();
    void faces();
    void focusShows_data();
    void focusShows();
    void frameInside();

private:
    QImage grab();
    // The device pixels of `widget`'s rectangle, less `inset` logical pixels at each edge.
    QImage part(const QImage &image, const QWidget *widget, int inset) const;
    void focusByKeyboard(QWidget *target);

    std::unique_ptr<MainWindow> window;
};

void TestButtonFaces::init()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(testing::openWindow(window, [] { return 0; }));
}

void TestButtonFaces::cleanup()
{
    window.reset();
}

QImage TestButtonFaces::grab()
{
    return testing::grabFromScreen(*window);
}

QImage TestButtonFaces::part(const QImage &image, const QWidget *widget, int inset) const
{
    const qreal ratio = window->devicePixelRatioF();
    const QRect logical = QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size())
                              .adjusted(inset, inset, -inset, -inset);
    const QRect device(QPoint(qCeil(logical.left() * ratio), qCeil(logical.top() * ratio)),
                       QPoint(qFloor((logical.right() + 1) * ratio) - 1, qFloor((logical.bottom() + 1) * ratio) - 1));
    return image.copy(device);
}

// Tab through the window as a pupil would, so that Qt knows the keyboard moved the focus.
void TestButtonFaces::focusByKeyboard(QWidget *target)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->teachingText()->setFocus();
    for (int i = 0; i < 20 && !target->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(target->hasFocus());
}

void TestButtonFaces::faces_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<ButtonState>("state");
    QTest::addColumn<QColor>("face");

    const struct {
        const char *name;
        ButtonState state;
    } states[] = {
        {"enabled", ButtonState::Enabled}, {"disabled", ButtonState::Disabled}, {"hovered", ButtonState::Hovered},
        {"pressed", ButtonState::Pressed}, {"focused", ButtonState::Focused},
    };
    for (const auto &s : states) {
        QTest::addRow("Compute %s", s.name) << 0 << s.state << Green;
        QTest::addRow("Clear %s", s.name) << 1 << s.state << Red;
    }
}

// The face is one flat fill of the exact colour over most of the button, and the
// caption stands out from it by at least 4.5 : 1, disabled too.
void TestButtonFaces::faces()
{
    QFETCH(int, button);
    QFETCH(ButtonState, state);
    QFETCH(QColor, face);

    QPushButton *target = button == 0 ? window->computeButton() : window->clearButton();
    window->onClear(); // Compute is enabled from here on, Clear always is
    switch (state) {
    case ButtonState::Enabled:
        break;
    case ButtonState::Disabled:
        target->setEnabled(false);
        break;
    case ButtonState::Hovered:
        QTest::mouseMove(target, target->rect().center());
        QTRY_VERIFY(target->underMouse());
        break;
    case ButtonState::Pressed:
        target->setDown(true);
        break;
    case ButtonState::Focused:
        focusByKeyboard(target);
        break;
    }

    const QImage inside = part(grab(), target, 2);
    qsizetype exact = 0;
    QColor caption = face;
    for (int y = 0; y < inside.height(); ++y) {
        for (int x = 0; x < inside.width(); ++x) {
            const QColor pixel = inside.pixelColor(x, y);
            exact += pixel == face;
            if (contrast(pixel, face) > contrast(caption, face))
                caption = pixel;
        }
    }
    const qsizetype total = qsizetype(inside.width()) * inside.height();
    QVERIFY2(exact * 10 >= total * 6,
             qPrintable(QStringLiteral("%1 of %2 pixels are exactly %3").arg(exact).arg(total).arg(face.name())));
    QVERIFY2(contrast(caption, face) >= 4.5,
             qPrintable(QStringLiteral("caption %1 on %2: %3 : 1")
                            .arg(caption.name(), face.name())
                            .arg(contrast(caption, face), 0, 'f', 2)));
}

void TestButtonFaces::focusShows_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("Compute") << 0;
    QTest::newRow("Clear") << 1;
}

// Keyboard focus on a button changes a line of pixels around its caption.
void TestButtonFaces::focusShows()
{
    QFETCH(int, button);

    QPushButton *target = button == 0 ? window->computeButton() : window->clearButton();
    window->onClear();
    const QImage before = part(grab(), target, 0);
    focusByKeyboard(target);
    const QImage after = part(grab(), target, 0);

    QCOMPARE(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += after.pixel(x, y) != before.pixel(x, y);
    // A dotted ring inside the edge: at least a quarter of the edge's length.
    const qreal ratio = window->devicePixelRatioF();
    QVERIFY2(changed >= (target->width() + target->height()) * ratio / 2, qPrintable(QString::number(changed)));
}

// The option frame leaves its inside, left of the option buttons, in the window colour.
void TestButtonFaces::frameInside()
{
    const QImage image = grab();
    const QGroupBox *frame = window->crossFrame();
    const qreal ratio = window->devicePixelRatioF();
    // The option buttons start 8 pixels in from the frame's left edge and 20 down.
    for (int y = frame->y() + 22; y < frame->geometry().bottom() - 4; ++y) {
        for (int x = frame->x() + 3; x < frame->x() + 7; ++x) {
            const QColor pixel = image.pixelColor(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
            QVERIFY2(pixel == FrameInside, qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(pixel.name())));
        }
    }
}

MORVADEL_WINDOW_TEST_MAIN(TestButtonFaces)
#include "tst_buttonfaces.moc"
