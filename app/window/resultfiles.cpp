/*
 * Runs the window's save and add actions: each action opens a file dialog, which then calls save()
 * or add(). save() writes the session's run log through resultfile::save. add() loads each file in
 * turn, puts its runs into the session and keeps count of how many were new. Any failures are
 * gathered and shown in one non-blocking warning box; successes are spoken through the announcer.
 * m_problem holds the text of the latest failure, and runsAdded is emitted after every add().
 */
#include "window/resultfiles.h"

#include "quoting/quoting.h"
#include "reader/announcer.h"
#include "results/results.h"
#include "runlog/resultfile.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

// Both the ResultFiles object and its two actions have the window as their Qt parent, so the
// window owns all three.
ResultFiles::ResultFiles(session::RunSession &session, Announcer &announcer, QWidget *window)
    : QObject(window), m_session(session), m_announcer(announcer), m_window(window),
      m_save(new QAction(QStringLiteral("Запази резултатите…"), window)),
      m_add(new QAction(QStringLiteral("Добави резултати от файл…"), window))
{
    m_save->setShortcut(QKeySequence::Save);
    connect(m_save, &QAction::triggered, this, &ResultFiles::chooseSaveFile);
    connect(m_add, &QAction::triggered, this, &ResultFiles::chooseFilesToAdd);
}

bool ResultFiles::save(const QString &path)
{
    // An empty string from resultfile::save means the file was written; any other text is the
    // reason it was not.
    m_problem = resultfile::save(m_session.runLog(), path, results::fileRules());
    if (!m_problem.isEmpty()) {
        showProblems({m_problem});
        return false;
    }
    m_announcer.say(QStringLiteral("Резултатите са запазени във файла „%1“.").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool ResultFiles::add(const QStringList &paths)
{
    QStringList problems;
    QStringList repeated;
    qsizetype added = 0;
    for (const QString &path : paths) {
        const resultfile::Read read = resultfile::load(path, results::fileRules());
        if (!read.ok()) {
            problems << read.error;
            continue;
        }
        // addRuns returns how many runs it actually kept. For example, a file holding 5 runs, 2 of
        // them kept already, gives fresh 3 and puts the file's name on the repeated list.
        const qsizetype fresh = m_session.addRuns(read.runs);
        added += fresh;
        if (fresh < read.runs.size())
            repeated << quoting::quoted(QFileInfo(path).fileName());
    }
    QString said = QStringLiteral("Добавени опити: %1.").arg(added);
    // A run already kept is not counted again: a file added twice, or the lesson's own.
    if (!repeated.isEmpty())
        said += QStringLiteral(" Вече добавените опити от %1 не са преброени втори път.")
                    .arg(repeated.join(QStringLiteral(", ")));
    m_problem = problems.join(QLatin1Char('\n'));
    // With problems, the summary is added to the box only if something was added or skipped as
    // repeated; otherwise only the failures are shown.
    if (!problems.isEmpty())
        showProblems(problems, added > 0 || !repeated.isEmpty() ? said : QString());
    else
        m_announcer.say(said);
    // This is emitted even when every file failed, so listeners must not assume anything changed.
    emit runsAdded();
    return problems.isEmpty();
}

void ResultFiles::showProblems(const QStringList &problems, const QString &also)
{
    // So many files that the box would leave the screen: the first few, a count of the
    // rest, and all of them under "Show Details", which scrolls.
    constexpr qsizetype Shown = 3;
    QStringList text = problems.mid(0, Shown);
    // With 5 problems the box lists the first 3, then "Още 2 файла не са добавени.", and the
    // details section holds all 5.
    if (problems.size() > Shown)
        text << (problems.size() - Shown == 1 ? QStringLiteral("Още 1 файл не е добавен.")
                                              : QStringLiteral("Още %1 файла не са добавени.").arg(problems.size() - Shown));
    if (!also.isEmpty())
        text << also;
    // Not modal to the program's loop: a test, or a run going on, is not held up by it.
    auto *box = new QMessageBox(QMessageBox::Warning, m_window->windowTitle(), text.join(QLatin1Char('\n')),
                                QMessageBox::Ok, m_window);
    // What a file says is never markup: plain text, as quoted.
    box->setTextFormat(Qt::PlainText);
    if (problems.size() > Shown)
        box->setDetailedText(problems.join(QLatin1Char('\n')));
    box->setObjectName(QStringLiteral("fileProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ResultFiles::chooseSaveFile()
{
    const QString suggested = QDir::home().filePath(
        QStringLiteral("резултати-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    QString path = QFileDialog::getSaveFileName(m_window, QStringLiteral("Запази резултатите"), suggested,
                                                QStringLiteral("Резултати (*.csv)"));
    if (path.isEmpty())
        return;
    // The suffix is added only when none was typed; a name ending in another suffix, such as .txt,
    // is saved as given.
    if (QFileInfo(path).suffix().isEmpty()) {
        // The dialog asked about the name as typed; the file is another one.
        path += QStringLiteral(".csv");
        if (QFileInfo::exists(path) && !confirmOverwrite(path))
            return;
    }
    save(path);
}

bool ResultFiles::confirmOverwrite(const QString &path)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Запази резултатите"),
                    QStringLiteral("Файлът %1 вече съществува. Да бъде ли заменен?")
                        .arg(quoting::quoted(QFileInfo(path).fileName())),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setObjectName(QStringLiteral("confirmOverwrite"));
    // The question blocks until answered. No is the default, so pressing Enter keeps the existing
    // file.
    return box.exec() == QMessageBox::Yes;
}

void ResultFiles::chooseFilesToAdd()
{
    const QStringList paths = QFileDialog::getOpenFileNames(m_window, QStringLiteral("Добави резултати от файл"),
                                                            QDir::homePath(), QStringLiteral("Резултати (*.csv)"));
    // A cancelled dialog returns an empty list, so add() is not called and runsAdded is not
    // emitted.
    if (!paths.isEmpty())
        add(paths);
}
