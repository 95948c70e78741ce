#pragma once

// Morvadel's command line: --scale F and --fit for a projector, --help and --version.
// It is read twice. First, before the QApplication exists, because Qt takes its scale
// factor (QT_SCALE_FACTOR) when it starts: options this reading does not know may be
// Qt's own (-platform, -style, -reverse ...) and are left to Qt. Then, once the
// QApplication has taken its options out of argv, whatever is left must be ours.

#include "layout.h"
#include "twips.h"

#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace commandline {

inline constexpr double MinScale = 1.0;
inline constexpr double MaxScale = 4.0;
inline constexpr double FitStep = 0.25;

// The window's client area at scale 1, in logical pixels.
inline constexpr QSize WindowSize(qRound(pixels(layout::FormWidth)), qRound(pixels(layout::FormHeight)));
// Room for the window manager's frame, which cannot be known before the window is
// shown: a title bar and thin borders as most desktops draw them.
inline constexpr QMargins TypicalFrame(4, 36, 4, 4);

struct CommandLine {
    enum class Action { Start, ShowHelp, ShowVersion, Fail };
    enum class Reading {
        BeforeQt, // options not known here are left to Qt
        AfterQt,  // Qt has taken its own: anything unknown is an error
    };

    Action action = Action::Start;
    double scale = 1.0; // --scale, MinScale..MaxScale
    bool fit = false;   // --fit
    // For ShowHelp and ShowVersion the text for standard output; for Fail one line
    // naming the problem and the usage line, for standard error. Empty for Start.
    QString text;

    int exitCode() const { return action == Action::Fail ? 2 : 0; }
};

// Reads the arguments, the program's path first (as QCoreApplication::arguments()).
CommandLine parse(const QStringList &arguments, CommandLine::Reading reading);

// argv as QStrings, for the reading before the QApplication exists.
QStringList argumentsOf(int argc, char **argv);

// A scale factor as written on the command line, "1.5" or "1,5" whatever the locale;
// 0 unless it is a plain decimal number from MinScale to MaxScale.
double parseScale(const QString &text);

// The largest factor, in steps of FitStep from MinScale to MaxScale, at which
// windowWithFrame scaled by it fits into available; MinScale when even that does not
// fit. The frame is scaled with the window: a window manager that draws it unscaled
// leaves a little room, one that scales it finds it fits.
double fitFactor(QSize available, QSize windowWithFrame);

// Makes the QApplication about to be constructed draw everything `factor` times as
// large as it otherwise would, on top of any QT_SCALE_FACTOR already set.
void applyScale(double factor);

// The --fit factor for the primary screen, where the window opens: read by a
// QGuiApplication that lives only for this call, from a copy of argv so that Qt's own
// options (-platform, -display) count and stay for the real application.
double fitFactorForScreen(int argc, char **argv);

// Centres the window, with room for its frame, on the available area of the primary
// screen; a window larger than the area keeps its title bar on the screen.
void centreOnScreen(QWidget &window);

} // namespace commandline
