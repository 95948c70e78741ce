#include "helpers.h"
#include "setup/startup.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// The window as the program sets it up, started once with Qt's -reverse option (which
// would mirror every widget and lay out the crosses' captions right to left) and once
// without: the screen must show the same pixels. The reversed run is this executable
// started again with -reverse, saving what its screen shows to a file.
namespace {

struct Scene {
    const char *name;
    void (*steps)(MainWindow &window);
};

// The merged crosses' captions and the bars' percentages are where mirroring shows.
const Scene Scenes[] = {
    {"start-up", [](MainWindow &) {}},
    {"finished 9:(3+3):1 run",
     [](MainWindow &window) {
         QTest::mouseClick(window.crossButton(2), Qt::LeftButton, {}, window.crossButton(2)->rect().center());
         window.onCompute();
         while (window.runTimer().isActive())
             window.onTick();
     }},
};

const char *const GrabOption = "--grab-scene";

// A new window taken through the scene, as the screen shows it; null if it never showed.
QImage shown(const Scene &scene)
{
    // A steady caret in the text box, the same in both runs.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    int cell = 0;
    std::unique_ptr<MainWindow> window;
    if (!testing::openWindow(window, [&cell] { return cell++ % 16; }))
        return {};
    scene.steps(*window);
    return testing::grabFromScreen(*window);
}

const Scene *sceneNamed(const QString &name)
{
    for (const Scene &scene : Scenes) {
        if (name == QLatin1String(scene.name))
            return &scene;
    }
    return nullptr;
}

} // namespace

class TestLeftToRight : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameWithReverse_data();
    void sameWithReverse();
};

void TestLeftToRight::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestLeftToRight::sameWithReverse_data()
{
    QTest::addColumn<QString>("scene");
    for (const Scene &scene : Scenes)
        QTest::newRow(scene.name) << QString::fromLatin1(scene.name);
}

void TestLeftToRight::sameWithReverse()
{
    QFETCH(QString, scene);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("reversed.png"));
    QProcess reversed;
    reversed.setProcessChannelMode(QProcess::ForwardedChannels);
    reversed.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("-reverse"), QLatin1String(GrabOption), scene, file});
    QVERIFY(reversed.waitForFinished(60000));
    QCOMPARE(reversed.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reversed.exitCode(), 0);

    const QImage withReverse(file);
    const QImage without = shown(*sceneNamed(scene));
    QVERIFY(!without.isNull());
    QCOMPARE(withReverse.size(), without.size());
    int differing = 0;
    for (int y = 0; y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x)
            differing += withReverse.pixel(x, y) != without.pixel(x, y);
    QCOMPARE(differing, 0);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The reversed run: Qt has taken -reverse from the arguments; the scene and the file remain.
    if (argc == 4 && std::strcmp(argv[1], GrabOption) == 0) {
        if (!QGuiApplication::isRightToLeft())
            return 2; // -reverse did not take effect, so the comparison would prove nothing
        setUpQt(app);
        const Scene *scene = sceneNamed(QString::fromLocal8Bit(argv[2]));
        const QImage image = scene ? shown(*scene) : QImage();
        return !image.isNull() && image.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    setUpQt(app);
    TestLeftToRight test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lefttoright.moc"
