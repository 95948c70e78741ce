#include "setup/startup.h"

#include "commandline/commandline.h"
#include "content/windowfont.h"
#include "lesson/lessonview.h"
#include "reader/accessibility.h"
#include "setup/fontconfiguration.h"
#include "setup/qttexts.h"
#include "setup/x11selection.h"
#include "widgets/chartview.h"
#include "widgets/colourfacestyle.h"
#include "widgets/countbox.h"
#include "widgets/gridbox.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QFontDatabase>

#include <cstdio>
#include <cstdlib>

namespace {

DesktopStart *current = nullptr;

} // namespace

QMargins prepareQt(const commandline::CommandLine &line, int argc, char **argv)
{
    for (const QString &warning : commandline::dropUnusableDesktopScales())
        std::fputs(qPrintable(line.program + QStringLiteral(": ") + warning + QLatin1Char('\n')), stderr);
    if (!line.fit) {
        commandline::applyScale(line.scale);
        return {};
    }
    // Loaded once, for the measuring application and the real one.
    fontconfiguration::keepLoaded();
    const commandline::ScreenFit fit = commandline::fitToScreen(argc, argv);
    commandline::applyScale(fit.factor);
    return fit.frame;
}

void setUpQt(QApplication &app)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    ColourFaceStyle::install(app);
    installBulgarianQtTexts(app);
    // Set explicitly, a direction is no longer worked out again when a catalog is
    // installed; painters take it too, so text is laid out left to right in every widget.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    accessibility::install();
    MainWindow::installAccessibility();
    ChartView::installAccessibility();
    GridBox::installAccessibility();
    CountBox::installAccessibility();
    LessonView::installAccessibility();
    x11selection::guardAgainstMalformedRequests();
    // Without its configuration fontconfig may find no fonts, and Qt says nothing of it.
    if (!fontconfiguration::found() || QFontDatabase::families().isEmpty()) {
        const QString file = qEnvironmentVariable("FONTCONFIG_FILE", QStringLiteral("fonts.conf"));
        std::fputs(qPrintable(QStringLiteral("%1: липсва настройката на шрифтовете (файлът %2 на fontconfig): "
                                             "вместо букви може да има празни квадратчета.\n")
                                  .arg(QCoreApplication::applicationName(), commandline::quoted(file))),
                   stderr);
    }
}

// QGuiApplication's own setter, not QApplication's: that one would also drop the desktop's
// fonts for menus and tool tips, and send every widget a change of font.
WindowFontAsDefault::WindowFontAsDefault() : m_desktop(QGuiApplication::font())
{
    QGuiApplication::setFont(content::windowFont());
}

WindowFontAsDefault::~WindowFontAsDefault()
{
    QGuiApplication::setFont(m_desktop);
}

QString DesktopStart::failureLine(const QString &program, const QString &platform, const QString &display)
{
    using commandline::quoted;
    // The platform Qt tries first: -platform, QT_QPA_PLATFORM ("wayland;xcb" lists
    // fallbacks, "xcb:option" gives options), or the session's.
    QString name = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    name = name.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    if (name.isEmpty()) {
        const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland")
                          && qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
        name = wayland ? QStringLiteral("wayland") : QStringLiteral("xcb");
    }
    QString reason;
    if (name == QStringLiteral("xcb")) {
        const QString tried = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
        reason = tried.isEmpty() ? QStringLiteral("не е даден дисплей на X11 (променливата DISPLAY е празна)")
                                 : QStringLiteral("няма връзка с дисплея %1 на X11").arg(quoted(tried));
    } else if (name.startsWith(QStringLiteral("wayland"))) {
        const QString tried = qEnvironmentVariable("WAYLAND_DISPLAY");
        reason = QStringLiteral("няма връзка с дисплея %1 на Wayland")
                     .arg(quoted(tried.isEmpty() ? QStringLiteral("wayland-0") : tried));
    } else {
        reason = QStringLiteral("графичната платформа %1 на Qt не може да се зареди").arg(quoted(name));
    }
    return QStringLiteral("%1: не може да се отвори прозорец: %2.\n").arg(program, reason);
}

DesktopStart::DesktopStart(const QString &program, const QString &platform, const QString &display)
    : m_failure(failureLine(program, platform, display).toUtf8())
{
    Q_ASSERT(!current);
    current = this;
    m_previous = qInstallMessageHandler(&DesktopStart::hold);
}

DesktopStart::~DesktopStart()
{
    qInstallMessageHandler(m_previous);
    current = nullptr;
    for (const Held &held : std::as_const(m_held)) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                         held.category.constData());
        if (m_previous) {
            m_previous(held.type, context, held.message);
        } else {
            std::fputs(qPrintable(qFormatLogMessage(held.type, context, held.message) + QLatin1Char('\n')), stderr);
        }
    }
}

void DesktopStart::hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // Qt has no desktop and would abort: what it said before is about the same.
        std::fputs(current->m_failure.constData(), stderr);
        std::fflush(nullptr);
        // Not exit(): the half-made application must not be torn down.
        std::_Exit(1);
    }
    current->m_held.append({type, context.category, context.file, context.function, context.line, message});
}
