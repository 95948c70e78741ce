#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QApplication;

// What the program asks of Qt before it makes its window: the Fusion style on every
// desktop, Qt's own texts in Bulgarian, and left to right throughout. The window is a
// fixed drawing of a left-to-right layout, so neither Qt's -reverse option nor a
// right-to-left catalog may mirror it, its captions ("9:(3+3):1") or its tool tips.
// Says in one line on standard error when Qt finds no font at all (no font
// configuration), for then every letter is an empty box.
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
