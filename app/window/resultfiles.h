#pragma once

#include "session/runsession.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Announcer;
class QAction;
class QWidget;

// The lesson's runs in files, for the window: "Запази резултатите…" (Ctrl+S) saves the
// session's run log (runlog/resultfile.h), and "Добави резултати от файл…" adds the runs
// of files to it, each run once. What went wrong is said in a message box over the window,
// what went right to screen readers.
class ResultFiles : public QObject {
    Q_OBJECT
public:
    // For `session`, telling `announcer`, over `window`; all three outlive it.
    ResultFiles(session::RunSession &session, Announcer &announcer, QWidget *window);

    QAction *saveAction() const { return m_save; }
    QAction *addAction() const { return m_add; }

    // Saves the lesson's runs to `path`; false, with a message, when that failed and the
    // old file is left as it was.
    bool save(const QString &path);
    // Adds the runs of each file that is whole and ours, but none that is kept already; a
    // file that is not whole and ours adds nothing, and is named in a message with the
    // line and the reason. True when all were read.
    bool add(const QStringList &paths);
    // What the last save or read of a file said went wrong; empty when nothing did.
    const QString &problem() const { return m_problem; }

    // The file dialogs in front of save() and add().
    void chooseSaveFile();
    void chooseFilesToAdd();

signals:
    // Files were read: the pools may have changed.
    void runsAdded();

private:
    // The problems of a save or of the files added, and what was done all the same.
    void showProblems(const QStringList &problems, const QString &also = {});
    // Whether the user will have `path`, which exists, replaced.
    bool confirmOverwrite(const QString &path);

    session::RunSession &m_session;
    Announcer &m_announcer;
    QWidget *m_window;
    QAction *m_save;
    QAction *m_add;
    QString m_problem;
};
