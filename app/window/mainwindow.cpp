#include "window/mainwindow.h"

#include "actions/runactions.h"
#include "content/explanation.h"
#include "content/icon.h"
#include "content/windowfont.h"
#include "layout/twips.h"
#include "lesson/lessonview.h"
#include "results/results.h"
#include "widgets/chartview.h"
#include "widgets/colourfacestyle.h"
#include "widgets/countbox.h"
#include "widgets/crossgroup.h"
#include "widgets/gridbox.h"
#include "widgets/teachingtext.h"
#include "window/resultfiles.h"
#include "words/bulgarian.h"
#include "words/chartdescription.h"
#include "words/lessonwords.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>
#include <vector>

using layout::captionOf;

namespace {

QString nameOf(const layout::Control &row)
{
    const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
    return row.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(row.index);
}

// The grid box's picture of `cross`, a row of sim::crossAt; before any (-1), the one it
// shows at start-up.
int pictureOf(int cross)
{
    return cross < 0 ? layout::control("Picture1", 0).index : sim::crossAt(cross).picture;
}

constexpr sim::BarExtent TitleExtent{float(layout::control("Label1", 0).top),
                                      float(layout::control("Label1", 0).height)};

constexpr QRect ChartArea = [] {
    const layout::Control &title = layout::control("Label1", 0);
    const int top = title.top + title.height;
    return pixelRect(0, top, layout::control("Frame1").left, layout::control("Text1", 0).top - top);
}();

// The colours of a row that are not the platform's.
void setColours(QWidget *widget, const layout::Control &row)
{
    if (!row.background.isValid() && !row.foreground.isValid())
        return;
    const bool button = row.kind == layout::CommandButton;
    QPalette colours = widget->palette();
    if (row.background.isValid()) {
        colours.setColor(button ? QPalette::Button : QPalette::Window, row.background);
        widget->setAutoFillBackground(!button);
    }
    if (row.foreground.isValid())
        colours.setColor(button ? QPalette::ButtonText : QPalette::WindowText, row.foreground);
    widget->setPalette(colours);
}

} // namespace

MainWindow::MainWindow(CellSource drawCell, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(layout::BarTop, std::move(drawCell)),
      m_actions(new RunActions(this)),
      m_files(new ResultFiles(m_session, m_announcer, this))
{
    showWindowTitle();
    setWindowIcon(content::windowIcon());
    setFixedSize(layout::ClientSize);
    setFont(content::windowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, layout::FormBackground);
    setPalette(palette);

    // Each control goes beneath the ones before it, named as in the layout ("Command1(0)");
    // those that take the focus are remembered by their tab index.
    std::vector<std::pair<int, QWidget *>> tabStops;
    for (const layout::Control &row : layout::Controls) {
        QWidget *widget = createControl(row);
        if (!widget)
            continue;
        widget->setObjectName(nameOf(row));
        widget->setGeometry(pixelRect(row.left, row.top, row.width, row.height));
        if (!row.shown)
            widget->hide();
        setColours(widget, row);
        widget->lower();
        if (widget->focusPolicy() != Qt::NoFocus)
            tabStops.emplace_back(row.tabIndex, widget);
    }
    new CrossGroup({m_crossButtons.begin(), m_crossButtons.end()}, m_crossFrame);
    // The painted bars take the focus through one stop of their own, at the first bar's
    // tab index, beneath every other control.
    m_chartView = new ChartView(m_session, ChartArea, this);
    m_chartView->lower();
    tabStops.emplace_back(layout::control("Label2", 0).tabIndex, m_chartView);
    std::sort(tabStops.begin(), tabStops.end());
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1].second, tabStops[i].second);

    // The count's caption is a real label, under the count box that covers its right
    // edge, so that screen readers learn from it what the box counts. They need a name
    // where no visible caption gives one.
    m_countCaption->setBuddy(m_countBox);
    m_countBox->setAccessibleName(QStringLiteral("Брой"));
    m_countBox->setAccessibleDescription(QStringLiteral("Брой на тегленията в опита"));
    m_teachingText->setAccessibleName(QStringLiteral("Обяснения по генетика"));

    ColourFaceStyle::applyTo({m_computeButton, m_clearButton, m_crossFrame});
    // Compute waits for a cross (or Clear); the chart starts with its bars flat.
    enableCompute(false);
    connectActions();
    updateComputeHint();
    m_teachingText->setFocus();
}

// The control of one row with what its kind implies; null for the timer, the labels
// painted onto the window and the grid pictures, which are no widgets.
QWidget *MainWindow::createControl(const layout::Control &row)
{
    const int i = row.index;
    switch (row.kind) {
    case layout::PictureBox:
        // The box takes its picture's size plus the border, whatever the row says.
        return m_gridBox = new GridBox(i, this);
    case layout::PictureStore:
        return nullptr;
    case layout::Frame:
        m_crossFrame = new QGroupBox(captionOf(row), this);
        m_crossFrame->setFocusPolicy(Qt::NoFocus);
        return m_crossFrame;
    case layout::OptionButton: {
        QRadioButton *button = m_crossButtons[std::size_t(i)] = new QRadioButton(captionOf(row), m_crossFrame);
        button->setBackgroundRole(QPalette::Window); // buttons otherwise fill with Button
        button->setToolTip(lessonwords::crossTitle(i));
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                onCrossChosen(i);
        });
        return button;
    }
    case layout::TextBox:
        return m_countBox = new CountBox(this);
    case layout::MultiLineTextBox:
        // The box keeps Qt's line breaks; the text's CR LF pairs are its storage form.
        return m_teachingText = new TeachingText(
                   content::explanationText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    case layout::CommandButton: {
        const bool compute = i == 0;
        auto *button = new QPushButton(captionOf(row), this);
        (compute ? m_computeButton : m_clearButton) = button;
        // Enter presses a focused button, as Space does, also outside a dialog.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, compute ? &MainWindow::onCompute : &MainWindow::onClear);
        return button;
    }
    case layout::Timer:
        m_runTimer.setObjectName(nameOf(row));
        m_runTimer.setTimerType(Qt::PreciseTimer);
        m_runTimer.setInterval(layout::Timer1Interval);
        connect(&m_runTimer, &QTimer::timeout, this, &MainWindow::onTick);
        return nullptr;
    case layout::Label:
        m_countCaption = new QLabel(captionOf(row), this);
        m_countCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return m_countCaption;
    case layout::WindowlessLabel:
        // The bars are the chart view's.
        if (row.name == "Label1")
            m_title = PaintedLabel::of(row);
        return nullptr;
    }
    return nullptr;
}

MainWindow::~MainWindow() = default;

void MainWindow::connectActions()
{
    connect(m_actions->compute(), &QAction::triggered, this, &MainWindow::onCompute);
    connect(m_actions->clear(), &QAction::triggered, this, &MainWindow::onClear);
    for (std::size_t i = 0; i < m_crossButtons.size(); ++i)
        connect(m_actions->cross(int(i)), &QAction::triggered, m_crossButtons[i], &QRadioButton::click);
    for (int i = int(m_crossButtons.size()); i < sim::CrossCount; ++i) {
        connect(m_actions->cross(i), &QAction::triggered, this, [this, i] {
            showCrossButtons(i);
            onCrossChosen(i);
        });
    }
    for (sim::Pace pace : sim::Paces)
        connect(m_actions->pace(pace), &QAction::triggered, this, [this, pace] { setPace(pace); });
    connect(m_actions->undo(), &QAction::triggered, this, &MainWindow::undo);
    connect(m_actions->lessonView(), &QAction::toggled, this, &MainWindow::showLessonView);
    connect(m_files, &ResultFiles::runsAdded, this, &MainWindow::followRun);
    // The keys of the menu's actions work anywhere in the window.
    m_actions->addKeysTo(this);
    addAction(m_files->saveAction());
    addAction(m_files->addAction());
}

void MainWindow::showLessonView(bool shown)
{
    m_actions->lessonView()->setChecked(shown);
    if (!shown) {
        if (m_lessonView)
            m_lessonView->close();
        return;
    }
    if (!m_lessonView)
        m_lessonView = new LessonView(m_session, *m_actions, this);
    m_lessonView->follow();
    if (!m_lessonView->isVisible())
        m_lessonView->open();
}

void MainWindow::followRun()
{
    if (m_lessonView)
        m_lessonView->follow();
}

void MainWindow::showWindowTitle()
{
    // The maker's address leads the caption only when a distributor named one. A cross
    // that no option button shows is named here, where it stays in sight during a run.
    const QString address = QStringLiteral(MORVADEL_WEB_ADDRESS);
    QString title = QStringLiteral("Биология - генетика");
    if (const int cross = m_session.chart().cross(); cross >= int(m_crossButtons.size()))
        title += QStringLiteral(" – ") + lessonwords::crossTitle(cross);
    setWindowTitle(address.isEmpty() ? title : address + QLatin1Char(' ') + title);
}

void MainWindow::showCrossButtons(int cross)
{
    // The buttons show the chart's cross without choosing it again, which would reset it;
    // none stays checked for a cross that none of them is.
    for (std::size_t i = 0; i < m_crossButtons.size(); ++i) {
        const QSignalBlocker quiet(m_crossButtons[i]);
        m_crossButtons[i]->setAutoExclusive(false);
        m_crossButtons[i]->setChecked(int(i) == cross);
        m_crossButtons[i]->setAutoExclusive(true);
    }
}

void MainWindow::enableCompute(bool enabled)
{
    m_computeButton->setEnabled(enabled);
    m_actions->compute()->setEnabled(enabled);
}

void MainWindow::updateComputeHint()
{
    // A disabled button says nothing by itself about why: the tip and a screen reader do.
    const sim::Chart &chart = m_session.chart();
    QString hint;
    if (m_computeButton->isEnabled() && chart.draws() > 0)
        hint = QStringLiteral("Продължава спрения опит.");
    else if (m_computeButton->isEnabled())
        hint = QStringLiteral("Започва опит: тегли случайни клетки от решетката една по една.");
    else if (m_runTimer.isActive())
        hint = QStringLiteral("Опитът тече.");
    else if (chart.finished())
        hint = QStringLiteral("Опитът завърши. За нов опит изберете вариант или натиснете „Изчисти“.");
    else
        hint = QStringLiteral("Първо изберете вариант.");
    hint += QStringLiteral(" Темпо: %1.").arg(lessonwords::paceName(m_session.pace()));
    m_computeButton->setToolTip(hint);
    m_computeButton->setAccessibleDescription(hint);
}

void MainWindow::showReset()
{
    m_actions->undo()->setEnabled(m_session.canUndo());
    m_announcer.clear();
    m_runTimer.stop();
    m_countBox->clear();
    enableCompute(true);
    updateComputeHint();
    m_chartView->showReset();
}

void MainWindow::announceReset()
{
    m_chartView->announceReset();
    m_announcer.hidden();
}

void MainWindow::onCompute()
{
    // Compute is enabled after a reset, from flat bars, and for a run that undo brought
    // back stopped, which goes on.
    m_gridBox->hide();
    enableCompute(false);
    // Never Clear, which a second Space would press: the chart, where keys do no harm.
    m_chartView->setFocus(Qt::OtherFocusReason);
    if (m_session.pace() == sim::Pace::AtOnce) {
        showDraws(m_session.runToEnd());
        return;
    }
    m_runTimer.start();
    updateComputeHint();
}

void MainWindow::onClear()
{
    m_session.reset();
    showReset();
    m_gridBox->show();
    m_chartView->chartChanged();
    announceReset();
    followRun();
}

void MainWindow::onCrossChosen(int cross)
{
    m_session.chooseCross(cross);
    showReset();
    showWindowTitle();
    m_gridBox->showPicture(pictureOf(cross));
    m_gridBox->show();
    m_chartView->chartChanged();
    announceReset();
    followRun();
}

void MainWindow::onTick()
{
    showDraws(m_session.tick());
}

void MainWindow::showDraws(bool finished)
{
    m_countBox->setText(QString::number(m_session.chart().draws()));
    m_chartView->showDraws();
    if (finished)
        endRun();
    followRun();
}

void MainWindow::endRun()
{
    m_runTimer.stop();
    updateComputeHint();
    m_announcer.say(chartdescription::runSummary(m_session.chart(), locale()));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_session.keepCutShortRun();
    QWidget::closeEvent(event);
}

void MainWindow::setPace(sim::Pace pace, bool quietly)
{
    m_session.setPace(pace);
    m_actions->pace(pace)->setChecked(true);
    updateComputeHint();
    if (!quietly)
        m_announcer.say(QStringLiteral("Темпо: %1.").arg(lessonwords::paceName(pace)));
    if (pace == sim::Pace::AtOnce && m_runTimer.isActive())
        showDraws(m_session.runToEnd());
    followRun();
}

void MainWindow::undo()
{
    if (!m_session.undo())
        return;
    m_actions->undo()->setEnabled(m_session.canUndo());
    m_runTimer.stop();
    // The chart comes back with its draws, as its run left it: the grid hidden.
    const sim::Chart &chart = m_session.chart();
    m_chartView->showCaptions();
    m_countBox->setText(QString::number(chart.draws()));
    m_gridBox->showPicture(pictureOf(chart.cross()));
    m_gridBox->hide();
    showCrossButtons(chart.cross());
    showWindowTitle();
    // A run that was going on comes back stopped: Compute goes on with it.
    enableCompute(!chart.finished());
    updateComputeHint();
    update();
    m_chartView->chartChanged();
    announceReset();
    const QString state = chart.finished() ? QStringLiteral("завършен")
                                           : QStringLiteral("спрян; „Изчисли“ го продължава");
    m_announcer.say(QStringLiteral("Предишният опит е върнат: %1, опитът е %2.")
                        .arg(bulgarianCount(chart.draws(), locale(), QStringLiteral("теглене"),
                                            QStringLiteral("тегления")),
                             state));
    followRun();
}

QRectF MainWindow::titleRect(qreal ratio) const
{
    return m_title.pixelRect(TitleExtent, ratio);
}

QRect MainWindow::chartArea() const
{
    return ChartArea;
}

void MainWindow::copyResults()
{
    const QImage picture = grab(chartArea()).toImage();
    QApplication::clipboard()->setMimeData(
        results::asMimeData(m_session.chart(), locale(), picture, m_session.pool()).release());
    const QString copied = QStringLiteral("Резултатите са копирани.");
    QToolTip::showText(mapToGlobal(chartArea().center()), copied, this, {}, 2000);
    m_announcer.say(copied);
}

// A text box that has the focus takes Ctrl+C for its selection before it gets here.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        // Held down, the key would copy thirty times a second and starve the run.
        if (!event->isAutoRepeat())
            copyResults();
    } else if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && m_chartView->hasFocus()) {
        // Shift+F10 opens a context menu on desktops where Qt only knows the Menu key.
        const QPoint centre = m_chartView->geometry().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
        contextMenuEvent(&menu);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void MainWindow::contextMenuEvent(QContextMenuEvent *event)
{
    if (!chartArea().contains(event->pos())) {
        event->ignore();
        return;
    }
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("chartMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy = menu->addAction(QStringLiteral("Копирай резултатите"), this, &MainWindow::copyResults);
    copy->setShortcut(QKeySequence::Copy);
    menu->addSeparator();
    for (sim::Pace pace : sim::Paces)
        menu->addAction(m_actions->pace(pace));
    menu->addSeparator();
    menu->addAction(m_actions->undo());
    menu->addSeparator();
    menu->addAction(m_files->saveAction());
    menu->addAction(m_files->addAction());
    menu->addSeparator();
    menu->addAction(m_actions->lessonView());
    menu->addSeparator();
    m_actions->addCrossesTo(menu, RunActions::Crosses::OtherLessons, m_session.chart().cross());
    menu->popup(event->globalPos());
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    // The title; the bars are the chart view's.
    const qreal ratio = devicePixelRatioF();
    if (m_title.pixelRect(TitleExtent, ratio).intersects(event->rect())) {
        QPainter painter(this);
        m_title.paint(painter, TitleExtent, ratio);
    }
}
