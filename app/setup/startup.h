#pragma once

// Everything that Morvadel sets for the whole process rather than for one window, in the
// order main() does it. Nothing else installs a process-wide hook; no widget does.
//
// Before the QApplication exists, prepareQt():
//   - drops desktop scale factors that no screen can show (QT_SCALE_FACTOR,
//     QT_SCREEN_SCALE_FACTORS) from the environment, with a warning line each;
//   - for --fit, measures the screen and the window manager's frame with a QGuiApplication
//     that lives only for that, keeping fontconfig's configuration for the real one;
//   - for --scale and --fit, multiplies QT_SCALE_FACTOR, which Qt reads as it starts.
// While the QApplication is made, a DesktopStart holds Qt's message handler, so that a
// missing desktop ends in one Bulgarian line rather than Qt's abort.
// Once it exists, setUpQt():
//   - the Fusion style, and the one ColourFaceStyle of the colour-filled buttons;
//   - Qt's own texts in Bulgarian (a translator), and left to right throughout;
//   - the accessibility factory (reader/accessibility.h), and the interfaces of the
//     window, its chart view, its grid box, the lesson view, and of the count box with
//     its update handler (CountBox::installAccessibility);
//   - the guard of the X11 clipboard, a native event filter (x11selection.h);
//   - a warning line when fontconfig found no configuration.
// While the window is made, a WindowFontAsDefault makes its font the application's.

#include <QFont>
#include <QList>
#include <QMargins>
#include <QString>
#include <QtGlobal>

class QApplication;

namespace commandline {
struct CommandLine;
}

// The environment for the QApplication about to be made from argc and argv: the desktop's
// unusable scale factors dropped (said on standard error, each line led by the program's
// name), and the factor that --scale or --fit asks for applied. --fit connects to the
// display: make a DesktopStart first. Returns the frame that --fit made room for, in
// device pixels, for commandline::centreOnScreen(); none without --fit.
QMargins prepareQt(const commandline::CommandLine &line, int argc, char **argv);

// What the program asks of Qt before it makes its window. The window is a fixed drawing
// of a left-to-right layout, so neither Qt's -reverse option nor a right-to-left catalog
// may mirror it, its captions ("9:(3+3):1") or its tool tips. Says in one line on
// standard error when Qt finds no font at all (no font configuration), for then every
// letter is an empty box. Once, before the first window.
void setUpQt(QApplication &app);

// Qt ends a program whose desktop it cannot reach with an abort and its own six lines
// of advice. While a DesktopStart lives, that end is one Bulgarian line naming the
// display (or the platform) that was tried, and exit status 1; what else Qt says
// meanwhile is held back and passed on when the DesktopStart ends. One at a time.
class DesktopStart {
public:
    // program names the messages; platform and display are Qt's -platform and -display
    // options as given, empty when not.
    DesktopStart(const QString &program, const QString &platform, const QString &display);
    ~DesktopStart();
    DesktopStart(const DesktopStart &) = delete;
    DesktopStart &operator=(const DesktopStart &) = delete;

    // The line that a failure writes, for the tests.
    static QString failureLine(const QString &program, const QString &platform, const QString &display);

private:
    struct Held {
        QtMsgType type;
        QByteArray category, file, function;
        int line;
        QString message;
    };
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QByteArray m_failure;
    QList<Held> m_held;
    QtMessageHandler m_previous = nullptr;
};

// While one lives, the application's font is the window's (content::windowFont()). Qt
// lays out a line edit's empty text in the application's font as the box is made, before
// the box takes its parent's font: with the window's font there, that needs no font of
// its own to be looked up and loaded. The desktop's font comes back at the end, for the
// menus, tool tips and dialogs, which are not the window's. Set quietly: no widget
// depends on the application's font meanwhile, for the window's own is set.
class WindowFontAsDefault {
public:
    WindowFontAsDefault();
    ~WindowFontAsDefault();
    WindowFontAsDefault(const WindowFontAsDefault &) = delete;
    WindowFontAsDefault &operator=(const WindowFontAsDefault &) = delete;

private:
    QFont m_desktop;
};
