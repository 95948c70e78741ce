#include "commandline.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The built program on a real X server (run under Xvfb at 1280 x 1024 with no window
// manager), started with --scale or --fit: where its window lies and how large it is in
// device pixels, as the X server has it.
class TestScaledStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowInDevicePixels_data();
    void windowInDevicePixels();
    void fitCentresTheWindow();

private:
    // Starts the program and reads its mapped window's geometry with xdotool.
    QRect windowGeometry(const QStringList &arguments, const QByteArray &desktopScale = {});

    QTemporaryDir runtimeDir;
};

namespace {

const QSize Screen(1280, 1024); // the Xvfb screen of the test

} // namespace

void TestScaledStart::initTestCase()
{
    QVERIFY(runtimeDir.isValid());
    QVERIFY(qEnvironmentVariableIsSet("DISPLAY"));
}

QRect TestScaledStart::windowGeometry(const QStringList &arguments, const QByteArray &desktopScale)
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
    // 1280 x 1024 fits the window with room for its frame twice; on a desktop at 2 the
    // screen is 640 x 512 logical pixels, which fits it once: 2 in all.
    QTest::newRow("--fit") << QStringList{"--fit"} << QByteArray() << QSize(948, 894);
    QTest::newRow("--fit on a desktop at 2") << QStringList{"--fit"} << QByteArray("2") << QSize(948, 894);
}

void TestScaledStart::windowInDevicePixels()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, desktopScale);
    QFETCH(QSize, size);
    QCOMPARE(windowGeometry(arguments, desktopScale).size(), size);
}

void TestScaledStart::fitCentresTheWindow()
{
    const QRect window = windowGeometry({QStringLiteral("--fit")});
    QCOMPARE(window.size(), QSize(948, 894));
    // With no window manager the window sits where its frame would: the window with
    // room for its frame, at the factor 2, lies in the middle of the screen.
    const QMargins frame = commandline::TypicalFrame * 2;
    const QRect framed(window.topLeft(), window.size().grownBy(frame));
    QVERIFY2(QRect(QPoint(0, 0), Screen).contains(framed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(framed.x()).arg(framed.y())
                                                                         .arg(framed.width()).arg(framed.height())));
    QVERIFY(qAbs(framed.center().x() - Screen.width() / 2) <= 2);
    QVERIFY(qAbs(framed.center().y() - Screen.height() / 2) <= 2);
}

QTEST_GUILESS_MAIN(TestScaledStart)
#include "tst_scaledstart.moc"
