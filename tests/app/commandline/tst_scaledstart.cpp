#include "commandline/commandline.h"

#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The built program on a real X server (run under Xvfb at 1280 x 1024 with no window
// manager), started with --scale or --fit: where its window lies and how large it is in
// device pixels, as the X server has it. With MORVADEL_TEST_WINDOW_MANAGER naming a window
// manager (and a screen of 1280 x 1040), --fit under that window manager: room for the
// frame that it really draws, and no more.
class TestScaledStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowInDevicePixels_data();
    void windowInDevicePixels();
    void fitCentresTheWindow();
    void fitLeavesRoomForTheRealFrame();

    void cleanupTestCase();

private:
    // Starts the program and reads its mapped window's geometry with xdotool, and the
    // window manager's frame around it, if any, into `frame`.
    QRect windowGeometry(const QStringList &arguments, const QByteArray &desktopScale = {}, QMargins *frame = nullptr);
    static QString xprop(const QStringList &arguments);

    QProcess m_windowManager;

    QTemporaryDir runtimeDir;
};

namespace {

const QSize Screen(1280, 1024); // the Xvfb screen of the test
// The screen of the run under a window manager: a frame of up to 34 pixels in height
// leaves room for the factor 2.25 (1067 x 1006), the typical frame of 40 does not.
const QSize ScreenUnderWindowManager(1280, 1040);

QString windowManager()
{
    return qEnvironmentVariable("MORVADEL_TEST_WINDOW_MANAGER");
}

} // namespace

void TestScaledStart::initTestCase()
{
    QVERIFY(runtimeDir.isValid());
    QVERIFY(qEnvironmentVariableIsSet("DISPLAY"));
    if (!windowManager().isEmpty()) {
        QStringList command = QProcess::splitCommand(windowManager());
        const QString program = command.takeFirst();
        m_windowManager.start(program, command);
        QVERIFY(m_windowManager.waitForStarted());
        // Ready once it has said so on the root window.
        QTRY_VERIFY_WITH_TIMEOUT(xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                                     .contains(QLatin1String("window id")),
                                 10000);
    }
}

void TestScaledStart::cleanupTestCase()
{
    m_windowManager.kill();
    m_windowManager.waitForFinished();
}

QString TestScaledStart::xprop(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), arguments);
    if (!process.waitForFinished(30000))
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QRect TestScaledStart::windowGeometry(const QStringList &arguments, const QByteArray &desktopScale, QMargins *frame)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!desktopScale.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(desktopScale));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MORVADEL_BINARY), arguments);
    if (!program.waitForStarted())
        return {};

    // Waits until the window is mapped, then asks for its geometry.
    const auto xdotool = [](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        if (!process.waitForFinished(30000))
            process.kill();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--pid"), QString::number(program.processId())})
                               .section(QLatin1Char('\n'), 0, 0);
    // "Window 2097158\n  Position: 158,24 (screen: 0)\n  Geometry: 948x894"
    const QString report = window.isEmpty() ? QString() : xdotool({QStringLiteral("getwindowgeometry"), window});
    if (frame && !window.isEmpty()) {
        // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1": left, right, top, bottom.
        const QRegularExpressionMatch sides =
            QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                .match(xprop({QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")}));
        *frame = sides.hasMatch() ? QMargins(sides.captured(1).toInt(), sides.captured(3).toInt(),
                                             sides.captured(2).toInt(), sides.captured(4).toInt())
                                  : QMargins();
    }
    program.kill();
    program.waitForFinished();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+).*Geometry: (\\d+)x(\\d+)"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(report);
    if (!match.hasMatch()) {
        qWarning("xdotool found window \"%s\": %s", qPrintable(window), qPrintable(report));
        return {};
    }
    return QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

void TestScaledStart::windowInDevicePixels_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("desktopScale");
    QTest::addColumn<QSize>("size");

    QTest::newRow("no options") << QStringList() << QByteArray() << layout::ClientSize;
    QTest::newRow("--scale 1.5") << QStringList{"--scale", "1.5"} << QByteArray() << QSize(711, 671);
    QTest::newRow("--scale 2") << QStringList{"--scale", "2"} << QByteArray() << QSize(948, 894);
    QTest::newRow("--scale 1,5") << QStringList{"--scale", "1,5"} << QByteArray() << QSize(711, 671);
    // On top of the desktop's own factor.
    QTest::newRow("--scale 1.5 on a desktop at 2") << QStringList{"--scale", "1.5"} << QByteArray("2")
                                                   << QSize(1422, 1341);
    // With no window manager there is no frame: 1280 x 1024 fits the window 2.25 times
    // (1067 x 1006). On a desktop at 2 the window has 948 x 894 pixels to start with, which
    // fit once, and 1.25 times (1185 x 1118) do not: 2 in all.
    QTest::newRow("--fit") << QStringList{"--fit"} << QByteArray() << QSize(1067, 1006);
    QTest::newRow("--fit on a desktop at 2") << QStringList{"--fit"} << QByteArray("2") << QSize(948, 894);
}

void TestScaledStart::windowInDevicePixels()
{
    if (!windowManager().isEmpty())
        QSKIP("measured without a window manager");
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, desktopScale);
    QFETCH(QSize, size);
    QCOMPARE(windowGeometry(arguments, desktopScale).size(), size);
}

void TestScaledStart::fitCentresTheWindow()
{
    if (!windowManager().isEmpty())
        QSKIP("measured without a window manager");
    // No window manager, no frame: the window itself lies in the middle of the screen.
    const QRect window = windowGeometry({QStringLiteral("--fit")});
    QCOMPARE(window.size(), QSize(1067, 1006));
    QVERIFY(qAbs(window.center().x() - Screen.width() / 2) <= 1);
    QVERIFY(qAbs(window.center().y() - Screen.height() / 2) <= 1);
}

void TestScaledStart::fitLeavesRoomForTheRealFrame()
{
    if (windowManager().isEmpty())
        QSKIP("needs MORVADEL_TEST_WINDOW_MANAGER");
    QMargins frame;
    const QRect window = windowGeometry({QStringLiteral("--fit")}, {}, &frame);
    QVERIFY2(!frame.isNull(), "the window manager drew no frame");
    QCOMPARE(window.size(), QSize(1067, 1006));
    // The largest step that fits with that frame: the next one, 2.5 (1185 x 1118), would not.
    QVERIFY(window.width() + frame.left() + frame.right() <= ScreenUnderWindowManager.width());
    QVERIFY(window.height() + frame.top() + frame.bottom() <= ScreenUnderWindowManager.height());
    QVERIFY(1118 + frame.top() + frame.bottom() > ScreenUnderWindowManager.height());
}

QTEST_GUILESS_MAIN(TestScaledStart)
#include "tst_scaledstart.moc"
