#include "commandline.h"
#include "morvadel.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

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
    // Help, version and a bad --scale are answered before Qt starts, with no display.
    const CommandLine line = commandline::parse(commandline::argumentsOf(argc, argv), CommandLine::Reading::BeforeQt);
    if (line.action != CommandLine::Action::Start)
        return finish(line);
    commandline::applyScale(line.fit ? commandline::fitFactorForScreen(argc, argv) : line.scale);

    QApplication app(argc, argv);
    const CommandLine rest = commandline::parse(QCoreApplication::arguments(), CommandLine::Reading::AfterQt);
    if (rest.action != CommandLine::Action::Start)
        return finish(rest);
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVADEL_APP_ID));
    setUpQt(app);
    Morvadel window;
    if (line.fit)
        commandline::centreOnScreen(window);
    window.show();
    return app.exec();
}
