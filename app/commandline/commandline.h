#pragma once

// Morvadel's command line: --scale F, --fit and --lesson for a projector, --pace N and
// --cross NAME for the run, --help and --version,
// and Qt's own options (-platform, -display, -reverse ...), which are a known list. It is
// judged whole before Qt starts, so that a bad command line is answered the same way
// whether or not a display can be reached.

#include "layout/layout.h"
#include "layout/twips.h"
#include "quoting/quoting.h"
#include "simulation/pace.h"

#include <QMargins>
#include <QSizeF>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace commandline {

inline constexpr double MinScale = 1.0;
inline constexpr double MaxScale = 4.0;
inline constexpr double FitStep = 0.25;

// Room for a frame whose size cannot be asked: a title bar and thin borders as most
// desktops draw them.
inline constexpr QMargins TypicalFrame(4, 36, 4, 4);

struct CommandLine {
    enum class Action { Start, ShowHelp, ShowVersion, Fail };

    Action action = Action::Start;
    QString program;    // the name it was started by, printable, for messages
    double scale = 1.0; // --scale, MinScale..MaxScale
    bool fit = false;   // --fit
    sim::Pace pace = sim::Pace::Normal; // --pace: 1 Normal, 10 Fast
    int cross = -1;      // --cross: the cross chosen at start, a row of sim::crossAt; -1 for none
    bool lesson = false; // --lesson: the lesson view opens with the window
    // Qt's -platform and -display as given, empty when not: where the start will look
    // for a desktop.
    QString platform;
    QString display;
    // For ShowHelp and ShowVersion the text for standard output; for Fail one line
    // naming the problem and the usage line, for standard error. Empty for Start.
    QString text;

    int exitCode() const { return action == Action::Fail ? 2 : 0; }
};

// Reads the arguments, the program's path first (as QCoreApplication::arguments()).
CommandLine parse(const QStringList &arguments);

// An argument as a message quotes it (quoting.h).
using quoting::quoted;

// argv as QStrings, for the reading before the QApplication exists.
QStringList argumentsOf(int argc, char **argv);

// A scale factor as written on the command line, "1.5" or "1,5" whatever the locale;
// 0 unless it is a plain decimal number from MinScale to MaxScale.
double parseScale(const QString &text);

// The largest factor, in steps of FitStep from MinScale to MaxScale, at which a window of
// `window` pixels at the factor 1, with `frame` around it, fits into `available`;
// MinScale when even that does not fit. All in the screen's device pixels. The window's
// size is scaled and rounded to whole pixels, as Qt does it; the frame is not scaled, as
// a window manager draws it at its own size.
double fitFactor(QSize available, QSizeF window, QMargins frame);

// Factors of the desktop's own scaling (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) that
// are taken: each from MinDesktopScale to MaxDesktopScale, so that even both together
// with --scale 4 keep the window within X11's 16-bit coordinates.
inline constexpr double MinDesktopScale = 0.25;
inline constexpr double MaxDesktopScale = 4.0;

// Removes from the environment each of those variables that Qt would misread (zero,
// negative, infinite, not a number, or a factor no screen can show), and returns one
// warning line for each; empty when all are usable or unset.
QStringList dropUnusableDesktopScales();

// Makes the QApplication about to be constructed draw everything `factor` times as
// large as it otherwise would, on top of any QT_SCALE_FACTOR already set.
void applyScale(double factor);

// What --fit chose for the primary screen, where the window opens.
struct ScreenFit {
    double factor = MinScale;
    // The frame around the window at that factor, in the screen's device pixels.
    QMargins frame;
};

// The --fit factor for the primary screen: its available area read by a QGuiApplication
// that lives only for this call, from a copy of argv so that Qt's own options (-platform,
// -display) count and stay for the real application. On X11 the frame is the window
// manager's own (x11frame.h); without a window system (offscreen) there is none; on other
// platforms it is TypicalFrame scaled with the window. The frame that Qt's Wayland plugin
// or a desktop draws keeps its size, so that leaves more room than it takes: room for a
// panel, of which a Wayland compositor tells a program nothing (its available area is the
// whole output).
ScreenFit fitToScreen(int argc, char **argv);

// Centres the window, with its frame (in device pixels), on the available area of the
// primary screen; a window larger than the area keeps its title bar on the screen.
void centreOnScreen(QWidget &window, QMargins frame);

} // namespace commandline
