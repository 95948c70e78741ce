#include "actions/runactions.h"
#include "commandline/commandline.h"
#include "setup/startup.h"
#include "window/mainwindow.h"

#include <QAction>
#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

int finish(const commandline::CommandLine &line)
{
    std::fputs(line.text.toUtf8().constData(), line.exitCode() == 0 ? stdout : stderr);
    return line.exitCode();
}

} // namespace

int main(int argc, char *argv[])
{
    using commandline::CommandLine;
    // The whole command line is answered before Qt looks for a display.
    const CommandLine line = commandline::parse(commandline::argumentsOf(argc, argv));
    if (line.action != CommandLine::Action::Start)
        return finish(line);

    // Every process-wide hook is set here, through startup.h, which lists them.
    std::optional<DesktopStart> desktop(std::in_place, line.program, line.platform, line.display);
    const QMargins frame = prepareQt(line, argc, argv);
    QApplication app(argc, argv);
    desktop.reset();
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVADEL_APP_ID));
    setUpQt(app);
    std::optional<WindowFontAsDefault> font(std::in_place);
    MainWindow window;
    font.reset();
    window.setPace(line.pace, true);
    // As a pupil's click on its button would, before the first frame shows the grid.
    if (line.cross >= 0)
        window.runActions().cross(line.cross)->trigger();
    if (line.fit)
        commandline::centreOnScreen(window, frame);
    window.show();
    if (line.lesson)
        window.showLessonView(true);
    return app.exec();
}
