/*
 * Builds the one set of run actions that the window's buttons and menus and the lesson view share,
 * and places parts of it into a menu or onto a window. The constructor gives every action its
 * caption, shortcut and starting state. addCrossesTo() and addKeysTo() only place existing actions
 * and set check marks; the window connects what they do.
 */
#include "actions/runactions.h"

#include "layout/layout.h"
#include "words/lessonwords.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

using layout::captionOf;

RunActions::RunActions(QObject *parent)
    : QObject(parent),
      m_compute(new QAction(captionOf(layout::control("Command1", 0)), this)),
      m_clear(new QAction(captionOf(layout::control("Command1", 1)), this)),
      m_undo(new QAction(QStringLiteral("Върни предишния опит"), this)),
      m_lessonView(new QAction(QStringLiteral("Изглед за урок"), this))
{
    for (std::size_t i = 0; i < m_crosses.size(); ++i) {
        // Rows below sim::CrossTable.size() take the captions of the layout's Option1 buttons at
        // the same index; the later rows are named by lessonwords::crossTitle.
        const bool variant = i < sim::CrossTable.size();
        m_crosses[i] = new QAction(variant ? captionOf(layout::control("Option1", int(i))) : lessonwords::crossTitle(int(i)),
                                   this);
        m_crosses[i]->setCheckable(true);
    }
    static constexpr std::array<Qt::Key, sim::Paces.size()> Keys{Qt::Key_1, Qt::Key_2, Qt::Key_3};
    // The group keeps the pace actions exclusive, and Keys[i] gives Paces[i] its shortcut: the
    // first pace Ctrl+1, the second Ctrl+2.
    auto *paces = new QActionGroup(this);
    for (std::size_t i = 0; i < m_paces.size(); ++i) {
        QAction *action = m_paces[i] = new QAction(lessonwords::paceHeading(sim::Paces[i]), paces);
        action->setCheckable(true);
        action->setChecked(sim::Paces[i] == sim::Pace::Normal);
        action->setShortcut(QKeyCombination(Qt::ControlModifier, Keys[i]));
    }
    m_undo->setShortcut(QKeySequence::Undo);
    // Stays disabled until the window enables it.
    m_undo->setEnabled(false);
    m_lessonView->setCheckable(true);
    m_lessonView->setShortcut(Qt::Key_F11);
}

void RunActions::addCrossesTo(QMenu *menu, Crosses which, int chosen) const
{
    const bool variants = which == Crosses::Variants;
    QMenu *crosses = menu->addMenu(variants ? QStringLiteral("Вариант") : QStringLiteral("Кръстосвания от другите уроци"));
    const int variantCount = int(sim::CrossTable.size());
    // Variants covers rows 0 to variantCount-1 and the other lessons the rest up to CrossCount;
    // with chosen -1 every row shown is unchecked.
    for (int i = variants ? 0 : variantCount; i < (variants ? variantCount : sim::CrossCount); ++i) {
        m_crosses[std::size_t(i)]->setChecked(i == chosen);
        crosses->addAction(m_crosses[std::size_t(i)]);
    }
}

// Compute, Clear and the crosses have no shortcuts, so they are left out.
void RunActions::addKeysTo(QWidget *window) const
{
    for (QAction *pace : m_paces)
        window->addAction(pace);
    window->addAction(m_undo);
    window->addAction(m_lessonView);
}
