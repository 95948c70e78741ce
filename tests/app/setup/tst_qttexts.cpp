/*
 * Installs Bulgarian texts for Qt's own widgets on a machine whose system locale is not Bulgarian,
 * then checks that the standard context menus of the count box and teaching text are in Bulgarian,
 * not English, while the window's locale stays the default.
 */
#include "helpers.h"
#include "setup/qttexts.h"
#include "window/mainwindow.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

// Qt's own texts in Bulgarian on a machine whose language is not Bulgarian.
class TestQtTexts : public QObject {
    Q_OBJECT
private slots:
    void contextMenusInBulgarian();
};

void TestQtTexts::contextMenusInBulgarian()
{
    // With a Bulgarian system locale the check could not tell installed texts from the system's.
    QVERIFY(!QLocale::system().name().startsWith(QLatin1String("bg")));
    QVERIFY(installBulgarianQtTexts(*QCoreApplication::instance()));
    MainWindow window;
    QStringList texts;
    // The caller owns a menu from createStandardContextMenu, so unique_ptr deletes both.
    const std::unique_ptr<QMenu> countMenu(window.countBox()->createStandardContextMenu());
    const std::unique_ptr<QMenu> textMenu(window.teachingText()->createStandardContextMenu());
    for (QMenu *menu : {countMenu.get(), textMenu.get()}) {
        for (const QAction *action : menu->actions()) {
            // Only the part before a tab is kept, dropping the shortcut.
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    QVERIFY2(texts.contains(QStringLiteral("&Копиране")), qPrintable(texts.join(", ")));
    QVERIFY2(texts.contains(QStringLiteral("Избиране на всичко")), qPrintable(texts.join(", ")));
    QVERIFY2(!texts.contains(QStringLiteral("&Copy")), qPrintable(texts.join(", ")));
    // Numbers still follow the user's locale, not the texts' language.
    QCOMPARE(window.locale(), QLocale());
}

MORVADEL_WINDOW_TEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
