#include "window/mainwindow.h"

#include "reader/accessibility.h"
#include "words/bulgarian.h"
#include "words/chartdescription.h"
#include "window/chartfocus.h"
#include "widgets/colourfacestyle.h"
#include "widgets/countbox.h"
#include "widgets/crossgroup.h"
#include "content/explanation.h"
#include "content/icon.h"
#include "lesson/lessonview.h"
#include "words/lessonwords.h"
#include "simulation/percentages.h"
#include "widgets/gridbox.h"
#include "quoting/quoting.h"
#include "runlog/resultfile.h"
#include "results/results.h"
#include "simulation/sampling.h"
#include "widgets/teachingtext.h"
#include "layout/twips.h"
#include "content/windowfont.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QGroupBox>
#include <QHelpEvent>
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
#include <QAction>
#include <QActionGroup>

#include <algorithm>
#include <vector>

namespace {

QString nameOf(const layout::Control &row)
{
    const QString name = QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
    return row.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(row.index);
}

QString captionOf(const layout::Control &row)
{
    return QString::fromUtf8(row.caption.data(), qsizetype(row.caption.size()));
}

// The grid box's picture at start-up, before any cross.
constexpr int StartUpPicture = layout::control("Picture1", 0).index;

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
      m_session(layout::BarTop, std::move(drawCell))
{
    // The maker's address leads the caption only when a distributor named one.
    const QString address = QStringLiteral(MORVADEL_WEB_ADDRESS);
    const QString title = QStringLiteral("Биология - генетика");
    setWindowTitle(address.isEmpty() ? title : address + QLatin1Char(' ') + title);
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
    m_chartFocus = new ChartFocus(this);
    m_chartFocus->lower();
    tabStops.emplace_back(layout::control("Label2", 0).tabIndex, m_chartFocus);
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
    m_computeButton->setEnabled(false);
    createActions();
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
    case layout::WindowlessLabel: {
        PaintedLabel &label = row.name == "Label1" ? m_title : m_bars[std::size_t(i)];
        label.left = float(row.left);
        label.width = float(row.width);
        label.background = row.background;
        if (row.foreground.isValid())
            label.foreground = row.foreground;
        label.caption = captionOf(row);
        return nullptr;
    }
    }
    return nullptr;
}

MainWindow::~MainWindow() = default;

void MainWindow::showReset()
{
    m_undoAction->setEnabled(m_session.canUndo());
    m_announcement.clear();
    m_runTimer.stop();
    m_countBox->clear();
    m_computeButton->setEnabled(true);
    updateComputeHint();
    updateChart();
}

void MainWindow::createActions()
{
    using sim::Paces;
    static constexpr std::array<Qt::Key, Paces.size()> Keys{Qt::Key_1, Qt::Key_2, Qt::Key_3};
    auto *group = new QActionGroup(this);
    for (std::size_t i = 0; i < Paces.size(); ++i) {
        QAction *action = m_paceActions[i] = new QAction(lessonwords::paceHeading(Paces[i]), group);
        action->setCheckable(true);
        action->setChecked(Paces[i] == m_session.pace());
        action->setShortcut(QKeyCombination(Qt::ControlModifier, Keys[i]));
        connect(action, &QAction::triggered, this, [this, pace = Paces[i]] { setPace(pace); });
    }
    addActions(group->actions());
    m_undoAction = new QAction(QStringLiteral("Върни предишния опит"), this);
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_undoAction->setEnabled(false);
    connect(m_undoAction, &QAction::triggered, this, &MainWindow::undo);
    addAction(m_undoAction);
    m_saveAction = new QAction(QStringLiteral("Запази резултатите…"), this);
    m_saveAction->setShortcut(QKeySequence::Save);
    connect(m_saveAction, &QAction::triggered, this, &MainWindow::chooseSaveFile);
    addAction(m_saveAction);
    m_addFilesAction = new QAction(QStringLiteral("Добави резултати от файл…"), this);
    connect(m_addFilesAction, &QAction::triggered, this, &MainWindow::chooseResultFiles);
    addAction(m_addFilesAction);
    m_lessonAction = new QAction(QStringLiteral("Изглед за урок"), this);
    m_lessonAction->setCheckable(true);
    m_lessonAction->setShortcut(Qt::Key_F11);
    connect(m_lessonAction, &QAction::toggled, this, &MainWindow::showLessonView);
    addAction(m_lessonAction);
}

void MainWindow::showLessonView(bool shown)
{
    m_lessonAction->setChecked(shown);
    if (!shown) {
        if (m_lessonView)
            m_lessonView->close();
        return;
    }
    if (!m_lessonView)
        m_lessonView = new LessonView(this);
    m_lessonView->follow();
    if (!m_lessonView->isVisible())
        m_lessonView->open();
}

void MainWindow::updateComputeHint()
{
    // A disabled button says nothing by itself about why: the tip and a screen reader do.
    QString hint;
    if (m_computeButton->isEnabled() && m_session.chart().draws() > 0)
        hint = QStringLiteral("Продължава спрения опит.");
    else if (m_computeButton->isEnabled())
        hint = QStringLiteral("Започва опит: тегли случайни клетки от решетката една по една.");
    else if (m_runTimer.isActive())
        hint = QStringLiteral("Опитът тече.");
    else if (m_session.chart().finished())
        hint = QStringLiteral("Опитът завърши. За нов опит изберете вариант или натиснете „Изчисти“.");
    else
        hint = QStringLiteral("Първо изберете вариант.");
    hint += QStringLiteral(" Темпо: %1.").arg(lessonwords::paceName(m_session.pace()));
    m_computeButton->setToolTip(hint);
    m_computeButton->setAccessibleDescription(hint);
}

void MainWindow::onCompute()
{
    // Compute is enabled after a reset, from flat bars, and for a run that undo brought
    // back stopped, which goes on.
    m_gridBox->hide();
    m_computeButton->setEnabled(false);
    // Never Clear, which a second Space would press: the chart, where keys do no harm.
    m_chartFocus->setFocus(Qt::OtherFocusReason);
    if (m_session.pace() == sim::Pace::AtOnce) {
        drawAndShow(layout::MaxDraws);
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
    m_chartFocus->chartChanged();
    accessibility::announceChartReset(*this);
    emit changed();
}

void MainWindow::onCrossChosen(int cross)
{
    m_session.chooseCross(cross);
    showReset();
    m_gridBox->showPicture(sim::CrossTable[std::size_t(cross)].picture);
    m_gridBox->show();
    m_chartFocus->chartChanged();
    accessibility::announceChartReset(*this);
    emit changed();
}

void MainWindow::onTick()
{
    drawAndShow(sim::drawsPerTick(m_session.pace()));
}

void MainWindow::drawAndShow(int draws)
{
    const bool finished = m_session.advance(draws);
    refreshCaptions();
    if (finished)
        endRun();
    emit changed();
}

void MainWindow::endRun()
{
    m_runTimer.stop();
    updateComputeHint();
    announce(chartdescription::runSummary(m_session.chart(), locale()));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_session.keepCutShortRun();
    QWidget::closeEvent(event);
}

bool MainWindow::saveResults(const QString &path)
{
    m_fileProblem = resultfile::save(m_session.runLog(), path, results::fileRules());
    if (!m_fileProblem.isEmpty()) {
        showFileProblem({m_fileProblem});
        return false;
    }
    announce(QStringLiteral("Резултатите са запазени във файла „%1“.").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool MainWindow::addResults(const QStringList &paths)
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
    m_fileProblem = problems.join(QLatin1Char('\n'));
    if (!problems.isEmpty())
        showFileProblem(problems, added > 0 || !repeated.isEmpty() ? said : QString());
    else
        announce(said);
    emit changed();
    return problems.isEmpty();
}

void MainWindow::showFileProblem(const QStringList &problems, const QString &also)
{
    // So many files that the box would leave the screen: the first few, a count of the
    // rest, and all of them under "Show Details", which scrolls.
    constexpr qsizetype Shown = 3;
    QStringList text = problems.mid(0, Shown);
    if (problems.size() > Shown)
        text << (problems.size() - Shown == 1 ? QStringLiteral("Още 1 файл не е добавен.")
                                              : QStringLiteral("Още %1 файла не са добавени.").arg(problems.size() - Shown));
    if (!also.isEmpty())
        text << also;
    // Not modal to the program's loop: a test, or a run going on, is not held up by it.
    auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(), text.join(QLatin1Char('\n')), QMessageBox::Ok, this);
    // What a file says is never markup: plain text, as quoted.
    box->setTextFormat(Qt::PlainText);
    if (problems.size() > Shown)
        box->setDetailedText(problems.join(QLatin1Char('\n')));
    box->setObjectName(QStringLiteral("fileProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::chooseSaveFile()
{
    const QString suggested = QDir::home().filePath(
        QStringLiteral("резултати-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Запази резултатите"), suggested,
                                                QStringLiteral("Резултати (*.csv)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The dialog asked about the name as typed; the file is another one.
        path += QStringLiteral(".csv");
        if (QFileInfo::exists(path) && !confirmOverwrite(path))
            return;
    }
    saveResults(path);
}

bool MainWindow::confirmOverwrite(const QString &path)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Запази резултатите"),
                    QStringLiteral("Файлът %1 вече съществува. Да бъде ли заменен?")
                        .arg(quoting::quoted(QFileInfo(path).fileName())),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setObjectName(QStringLiteral("confirmOverwrite"));
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::chooseResultFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, QStringLiteral("Добави резултати от файл"),
                                                            QDir::homePath(), QStringLiteral("Резултати (*.csv)"));
    if (!paths.isEmpty())
        addResults(paths);
}

void MainWindow::announce(const QString &text)
{
    m_announcement = text;
    accessibility::announce(*this);
}

void MainWindow::setPace(sim::Pace pace, bool quietly)
{
    m_session.setPace(pace);
    m_paceActions[std::size_t(pace)]->setChecked(true);
    updateComputeHint();
    if (!quietly)
        announce(QStringLiteral("Темпо: %1.").arg(lessonwords::paceName(pace)));
    if (pace == sim::Pace::AtOnce && m_runTimer.isActive())
        drawAndShow(layout::MaxDraws);
    emit changed();
}

void MainWindow::undo()
{
    if (!m_session.undo())
        return;
    m_undoAction->setEnabled(m_session.canUndo());
    m_runTimer.stop();
    const sim::Chart &chart = m_session.chart();
    // A chart with draws, and its run's grid hidden, as a run leaves them.
    setCaptions();
    m_countBox->setText(QString::number(chart.draws()));
    m_gridBox->showPicture(chart.cross() < 0 ? StartUpPicture : sim::CrossTable[std::size_t(chart.cross())].picture);
    m_gridBox->setVisible(false);
    // The buttons show the chart's cross without choosing it again, which would reset it.
    for (std::size_t i = 0; i < m_crossButtons.size(); ++i) {
        const QSignalBlocker quiet(m_crossButtons[i]);
        m_crossButtons[i]->setAutoExclusive(false);
        m_crossButtons[i]->setChecked(int(i) == chart.cross());
        m_crossButtons[i]->setAutoExclusive(true);
    }
    // A run that was going on comes back stopped: Compute goes on with it.
    m_computeButton->setEnabled(!chart.finished());
    updateComputeHint();
    update();
    m_chartFocus->chartChanged();
    accessibility::announceChartReset(*this);
    const QString state = chart.finished() ? QStringLiteral("завършен")
                                           : QStringLiteral("спрян; „Изчисли“ го продължава");
    announce(QStringLiteral("Предишният опит е върнат: %1, опитът е %2.")
                 .arg(bulgarianCount(chart.draws(), locale(), QStringLiteral("теглене"), QStringLiteral("тегления")),
                      state));
    emit changed();
}

void MainWindow::setCaptions()
{
    const auto percent = m_session.chart().captionShares();
    for (int i = 0; i < sim::ClassCount; ++i)
        m_bars[std::size_t(i)].caption = sim::shareCaption(percent[std::size_t(i)], locale());
}

void MainWindow::refreshCaptions()
{
    setCaptions();
    m_countBox->setText(QString::number(m_session.chart().draws()));
    m_chartFocus->chartTicked();
    updateCaptions();
}

QRectF MainWindow::titleRect(qreal ratio) const
{
    return m_title.pixelRect(TitleExtent, ratio);
}

QRectF MainWindow::barRect(int index, qreal ratio) const
{
    return m_bars[std::size_t(index)].pixelRect(m_session.chart().extent(index), ratio);
}

QRect MainWindow::chartArea() const
{
    return ChartArea;
}

void MainWindow::copyResults()
{
    const QImage picture = grab(chartArea()).toImage();
    QApplication::clipboard()->setMimeData(results::asMimeData(m_session.chart(), locale(), picture, pool()).release());
    const QString copied = QStringLiteral("Резултатите са копирани.");
    QToolTip::showText(mapToGlobal(chartArea().center()), copied, this, {}, 2000);
    announce(copied);
}

void MainWindow::updateChart()
{
    // A reset moves the bars anywhere between the top of a finished run and where they
    // lie at start-up.
    const float highest = sim::StopThreshold - sim::GrowthStep;
    const float lowest = layout::BarTop + sim::FlatHeight;
    QRegion chart;
    for (const PaintedLabel &bar : m_bars)
        chart += bar.pixelRect({highest, lowest - highest}, devicePixelRatioF()).toAlignedRect();
    update(chart);
}

void MainWindow::updateCaptions()
{
    // A tick changes every caption and one bar's top by a pixel at most: repaint the
    // strip under each caption, from the bar's top down, and no more.
    const qreal ratio = devicePixelRatioF();
    const int line = fontMetrics().height() + 1;
    QRegion strips;
    for (int i = 0; i < sim::ClassCount; ++i) {
        if (!m_session.chart().visible(i))
            continue;
        QRectF strip = barRect(i, ratio);
        strip.setHeight(std::min<qreal>(strip.height(), line));
        strips += strip.toAlignedRect();
    }
    update(strips);
}

int MainWindow::barAt(QPoint position) const
{
    for (int i = 0; i < sim::ClassCount; ++i) {
        if (!m_session.chart().visible(i))
            continue;
        // A flat bar is a sliver: give the pointer a few pixels above it too.
        QRectF area = barRect(i);
        area.setTop(std::min(area.top(), area.bottom() - 6));
        if (area.contains(position))
            return i;
    }
    return -1;
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const bool onChart = !childAt(help->pos()) && chartArea().contains(help->pos());
        const int bar = onChart ? barAt(help->pos()) : -1;
        if (bar >= 0) {
            QToolTip::showText(help->globalPos(), chartdescription::barDetails(m_session.chart(), bar, locale()), this,
                               barRect(bar).toAlignedRect());
        } else if (onChart && m_session.chart().finished()) {
            // As rich text, so that the long summary wraps.
            const QString summary = chartdescription::runSummary(m_session.chart(), locale()).toHtmlEscaped();
            QToolTip::showText(help->globalPos(), QStringLiteral("<p>%1</p>").arg(summary), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

// A text box that has the focus takes Ctrl+C for its selection before it gets here.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        // Held down, the key would copy thirty times a second and starve the run.
        if (!event->isAutoRepeat())
            copyResults();
    }
    else
        QWidget::keyPressEvent(event);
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
    for (QAction *pace : m_paceActions)
        menu->addAction(pace);
    menu->addSeparator();
    menu->addAction(m_undoAction);
    menu->addSeparator();
    menu->addAction(m_saveAction);
    menu->addAction(m_addFilesAction);
    menu->addSeparator();
    menu->addAction(m_lessonAction);
    menu->popup(event->globalPos());
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // A tick repaints a few caption strips: leave the other labels' text alone.
    const auto paint = [&](const PaintedLabel &label, const sim::BarExtent &extent) {
        if (label.pixelRect(extent, ratio).intersects(event->rect()))
            label.paint(painter, extent, ratio);
    };
    paint(m_title, TitleExtent);
    for (int i = 0; i < sim::ClassCount; ++i) {
        if (m_session.chart().visible(i))
            paint(m_bars[std::size_t(i)], m_session.chart().extent(i));
    }
}
