#include "program/Program.h"

#include "board/ui/Form1.h"
#include "board/ui/mdl482_000.h"
#include "gtfs/ui/GtfsImportDialog.h"
#include "operation/ui/AutoRunWindow.h"
#include "operation/ui/PanelRunHost.h"
#include "operation/ui/PreviewBox.h"
#include "operation/ui/frmCtl.h"
#include "platform/MediaLayer.h"
#include "platform/OpenJTalkEngine.h"
#include "platform/UserFolders.h"
#include "platform/ui/AfterFirstPaint.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/VoiceDialogPrompt.h"
#include "platform/ui/TitleBarHints.h"
#include "platform/ui/WindowPlace.h"
#include "program/AppIdentity.h"
#include "program/FirstStartWindow.h"
#include "program/FrameFit.h"
#include "program/GuideWindow.h"
#include "program/VersionWindow.h"
#include "program/mdlIniIo.h"
#include "record/ui/BoardRecording.h"
#include "remote/ui/WebPanel.h"
#include "route/RoutePreview.h"
#include "route/ui/RouteEditorWindow.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"
#include "settings/ui/PreviewPage.h"
#include "settings/ui/frmOption.h"
#include "sound/mdlSndAPI.h"
#include "ticket/ui/SeirikenDatePanel.h"
#include "ticket/ui/SeirikenPluginPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

Program::Program()
    : m_board(std::make_unique<Form1>()), m_panel(std::make_unique<frmCtl>(*m_board, *this)),
      m_tape(std::make_unique<mdlM_Tape>(m_panel->tapeHost(), options(), &Program::createOpenJTalk)),
      m_webPanel(std::make_unique<WebPanel>(*m_panel)),
      m_recording(std::make_unique<BoardRecording>(*m_board, *m_panel,
                                                   [this] {
                                                       return PanelRunHost(*m_panel, *m_board).enteredRouteFileNumber();
                                                   })),
      m_programEnd([] { QCoreApplication::exit(0); }), m_viewFile(BoardView::defaultFile())
{
    // Qt's painter fills a large area on the threads of the shared pool. Left
    // to the pool's expiry they would end one by one 30 s after a repaint,
    // while the program rests; kept, they sleep until the next one for nothing.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    m_board->setPanel(m_panel.get());
    m_panel->panelMenu()->addAction(QStringLiteral("Webパネル(&W)..."), m_webPanel.get(), &WebPanel::showDialog);
    // Kept at once: a choice of size is no setting to lose in a crash.
    QObject::connect(m_board.get(), &Form1::viewChanged, m_board.get(), [this](const BoardView &view) {
        if (const std::optional<SystemError> failed = view.save(m_viewFile))
            ErrorBox::showPlain(m_board.get(),
                                QStringLiteral("表示倍率を保存できませんでした。\n") + failed->description());
    });
    QObject::connect(m_recording.get(), &BoardRecording::ended, m_board.get(), [this](const Recorder::Ending &ending) {
        if (!m_headless)
            BoardRecording::showEnded(m_board.get(), ending);
    });
    m_panel->panelMenu()->addAction(QStringLiteral("自動運行..."), m_panel.get(), [this] { showAutoRun(); });
    m_panel->panelMenu()->addAction(QStringLiteral("GTFSから取り込む..."), m_panel.get(), [this] { showGtfsImport(); });
    m_panel->panelMenu()->addAction(QStringLiteral("路線データの編集..."), m_panel.get(), [this] { showRouteEditor(); });
    m_panel->panelMenu()->addSeparator();
    m_panel->panelMenu()->addAction(QStringLiteral("使い方..."), m_panel.get(), [this] { showGuide(); });
    m_panel->panelMenu()->addAction(QStringLiteral("バージョン情報..."), m_panel.get(), [this] { showVersionInfo(); });
    m_panel->panelMenu()->addSeparator();
    m_panel->panelMenu()->addAction(QStringLiteral("設定を初期状態に戻す..."), m_panel.get(), [this] { resetSettings(); });
}

namespace {

// Routes go into the fare folder; with none yet, into the user's route
// folder, which then becomes the fare folder (and the announcement folder
// when that is empty: a route's files of both kinds lie side by side).
QString fareFolder()
{
    return options().text(Option::FareFolder);
}

void useRouteFolder(const QString &folder)
{
    options().setText(Option::FareFolder, folder);
    if (options().text(Option::TapeFolder).isEmpty())
        options().setText(Option::TapeFolder, folder);
}

} // namespace

GtfsImportDialog &Program::gtfsImportDialog()
{
    if (!m_gtfsImport) {
        m_gtfsImport = std::make_unique<GtfsImportDialog>(fareFolder);
        m_gtfsImport->setFolderUse(useRouteFolder);
        m_gtfsImport->winId();
        if (QWindow *handle = m_gtfsImport->windowHandle())
            handle->setTransientParent(m_panel->windowHandle());
    }
    return *m_gtfsImport;
}

void Program::showGtfsImport()
{
    // Not modal: the panel and the board go on answering while a feed is read.
    GtfsImportDialog &dialog = gtfsImportDialog();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

RouteEditorWindow &Program::routeEditor()
{
    if (!m_routeEditor) {
        m_routeEditor = std::make_unique<RouteEditorWindow>(fareFolder, useRouteFolder);
        m_routePreview = std::make_unique<RoutePreview>(fareTable(), operationState(),
                                                        [this](std::int16_t row) { m_panel->DispData(row); });
        QObject::connect(m_routeEditor.get(), &RouteEditorWindow::previewStop, m_panel.get(),
                         [this](const RouteDocument &doc, int row) { m_routePreview->showStop(doc, row); });
        QObject::connect(m_routeEditor.get(), &RouteEditorWindow::previewEnded, m_panel.get(),
                         [this] { m_routePreview->end(); });
    }
    return *m_routeEditor;
}

namespace {

// A window of the panel's: above it, out of the task bar, not modal.
void showBesidePanel(QWidget &window, QWidget &panel)
{
    window.winId();
    if (QWindow *handle = window.windowHandle())
        handle->setTransientParent(panel.windowHandle());
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void Program::showRouteEditor()
{
    showBesidePanel(routeEditor(), *m_panel);
}

void Program::showGuide()
{
    if (!m_guide)
        m_guide = std::make_unique<GuideWindow>();
    showBesidePanel(*m_guide, *m_panel);
}

void Program::showVersionInfo()
{
    if (!m_version)
        m_version = std::make_unique<VersionWindow>(*m_panel);
    showBesidePanel(*m_version, *m_panel);
}

void Program::offerFirstSteps()
{
    if (m_headless || !FirstStartWindow::isDue(m_firstStart))
        return;
    m_firstSteps = std::make_unique<FirstStartWindow>(*m_panel, [this] { showGuide(); });
    m_firstSteps->adjustSize();
    // Left of the panel, level with its foot, where it covers neither the
    // panel nor the board; room is left for a frame not yet known.
    constexpr int FrameRoom = 32;
    const QRect panel = m_panel->frameGeometry();
    m_firstSteps->move(panel.left() - m_firstSteps->width() - FrameRoom, panel.bottom() - m_firstSteps->height() - FrameRoom);
    showBesidePanel(*m_firstSteps, *m_panel);
}

void Program::showAutoRun()
{
    AutoRunWindow *window = m_panel->autoRunWindow();
    if (!window->isVisible()) {
        window->adjustSize();
        // Left of the panel, level with its foot, where it covers neither the
        // panel nor the board; the window frame is not known before it shows,
        // so room is left for one.
        constexpr int FrameRoom = 32;
        const QRect panel = m_panel->frameGeometry();
        window->move(panel.left() - window->width() - FrameRoom, panel.bottom() - window->height() - FrameRoom);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

frmOption &Program::optionDialog()
{
    if (!m_optionDialog) {
        m_optionDialog = std::make_unique<frmOption>(*m_board);
        embedSeirikenPage();
        m_optionDialog->refreshFromOptions();
    }
    return *m_optionDialog;
}

SeirikenPluginPage &Program::seirikenPage()
{
    makeSeirikenPages();
    return *m_seirikenPage;
}

SeirikenDatePanel &Program::seirikenDates()
{
    makeSeirikenPages();
    return *m_seirikenDates;
}

void Program::makeSeirikenPages()
{
    if (m_seirikenPage)
        return;
    frmCtl *panel = m_panel.get();
    m_unplacedSeirikenPage = std::make_unique<SeirikenPluginPage>(
        options(), SeirikenPanelLink{panel->Combo1(),
                                     [panel](const QSize &size) { panel->picSeirikenPrev()->resizeImage(size); }});
    m_seirikenPage = m_unplacedSeirikenPage.get();
    m_unplacedSeirikenDates = std::make_unique<SeirikenDatePanel>(options());
    m_seirikenDates = m_unplacedSeirikenDates.get();
}

void Program::embedSeirikenPage()
{
    makeSeirikenPages();
    PreviewPage *page = m_optionDialog->previewPage();
    // The dialog's page takes them over.
    page->embed(m_unplacedSeirikenPage.release(), m_unplacedSeirikenDates.release());
    QObject::connect(m_optionDialog.get(), &frmOption::optionsRefreshed, m_seirikenPage, [this] {
        m_seirikenPage->refreshFromOptions();
        m_seirikenDates->refreshFromOptions();
    });
}

Program::~Program() = default;

// Long after both windows are up, while the driver looks at them.
void Program::prepareOptionDialog()
{
    if (m_optionDialog)
        return;
    optionDialog().prepareFirstOpening();
    if (m_seirikenPage)
        m_seirikenPage->fillCommentBox();
}

void Program::startUp()
{
    ResetAllDegits(*m_board);
    InitBoardOptions(*m_board);
    m_panel->Form_Load();
    // The size the user chose last, before the board is placed and shown.
    m_board->setView(BoardView::load(m_viewFile));
    placeWindows();
    m_board->RoundCorners();
    // The settings file last; restoring the options ends by loading the
    // stored plug-in, silently: one that no longer loads leaves the page empty.
    const QPoint defaultPanelPlace = WindowPlace::of(*m_panel);
    m_firstStart = !mdlIniIo::prepareFile();
    mdlIniIo::LoadIni(windows());
    if (m_optionDialog)
        m_optionDialog->refreshFromOptions();
    // Where it is now, the board may be on a screen too small for its size.
    m_board->fitIfTooLarge();
    // Only now do the windows show: once, where the settings put them.
    m_board->show();
    m_panel->show();
    // The panel above the board, and the one the keys go to.
    m_panel->raise();
    m_panel->activateWindow();
    fitFramesWhenFramed(WindowPlace::of(*m_panel) == defaultPanelPlace);
    if (!m_headless)
        m_webPanel->startIfEnabled();
    AfterFirstPaint::run({m_board.get(), m_panel.get()}, [] { AppIdentity::applyIcon(); });
    QTimer::singleShot(OptionDialogAheadMs, m_board.get(), [this] { prepareOptionDialog(); });
}

mdlIniIo::Windows Program::windows()
{
    return mdlIniIo::Windows{*m_board, *m_panel, [this](const QString &pluginFile) { restorePlugin(pluginFile); }};
}

// A stored plug-in is loaded with the start, on its page made apart from the
// options dialog: the panel shows its tickets from the first stop on.
void Program::restorePlugin(const QString &pluginFile)
{
    if (!pluginFile.isEmpty())
        seirikenPage().SetPlgin(pluginFile);
}

void Program::placeWindows()
{
    m_board->setGeometry(QRect(QPoint(0, 0), m_board->size()));
    // The whole screen, not the work area: the panel covers the task bar's
    // corner. Its frame is not known before it shows; until then its inside
    // takes the corner.
    const QRect whole = WindowPlace::wholeScreenOf(*m_panel);
    if (whole.isEmpty())
        return;
    const QPoint inside(whole.x() + whole.width() - m_panel->width(), whole.y() + whole.height() - m_panel->height());
    m_panel->setGeometry(QRect(inside, m_panel->size()));
}

void Program::fitFramesWhenFramed(bool panelAtDefault)
{
    for (QWidget *window : {static_cast<QWidget *>(m_board.get()), static_cast<QWidget *>(m_panel.get())}) {
        if (!window->windowHandle())
            continue;
        if (window == m_panel.get() && panelAtDefault)
            new FrameFit(*window, FrameFit::IntoCorner);
        else if (WindowPlace::wasBroughtOnScreen(*window))
            new FrameFit(*window, FrameFit::OntoScreen);
    }
}

void Program::shutDown()
{
    release();
    if (!m_headless)
        mdlIniIo::SaveIni(windows());
    m_programEnd();
}

void Program::release()
{
    // The panel's own route back on the board, and in what the settings keep.
    if (m_routePreview)
        m_routePreview->end();
    // A recording still going is finished first, with the sound it has, and
    // without a box to answer on the way out.
    if (m_recording->isRecording()) {
        const QSignalBlocker quiet(m_recording.get());
        m_recording->stop();
    }
    m_board->ChimeiCtl()->SetChimei(QString()); // blank; a running scroll ends with the program
    m_board->DeleteRgn();
    CloseAllSounds();
    m_tape->ReleaseSpeech();
    m_webPanel->stop();
}

void Program::resetSettings()
{
    const QString text =
        QStringLiteral("設定をすべて初期状態に戻しますか？\n\n"
                       "オプション、パネルと表示器の位置、音声の調節、Webパネル、表示倍率の設定を消して、"
                       "ルミカを終了します。次の起動は初めての起動と同じになります。\n"
                       "取り込んだ系統（%1）は消しません。\n\n消すフォルダ: %2")
            .arg(QDir::toNativeSeparators(UserFolders::routesFolder()), QDir::toNativeSeparators(UserFolders::configFolder()));
    QMessageBox ask(QMessageBox::Question, QStringLiteral("設定を初期状態に戻す"), text, QMessageBox::Yes | QMessageBox::No,
                    m_panel.get());
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes)
        return;
    // Everything stops as at the exit, but nothing is saved: the next start
    // finds no file of ours and begins as the very first did.
    release();
    QStringList left = UserFolders::resetConfig();
    if (QFile::exists(mdlIniIo::filePath()) && !QFile::remove(mdlIniIo::filePath()))
        left << mdlIniIo::filePath();
    if (!left.isEmpty())
        ErrorBox::showPlain(m_panel.get(), QStringLiteral("次のファイルを消せませんでした。\n") + left.join(u'\n'));
    m_programEnd();
}

void Program::showOptions()
{
    // Tied to the panel that asks for it, the dialog stays above it and
    // out of the task bar.
    frmOption &dialog = optionDialog();
    dialog.winId();
    if (QWindow *handle = dialog.windowHandle())
        handle->setTransientParent(m_panel->windowHandle());
    // No close, minimise or maximise box: OK closes it.
    TitleBarHints::withoutButtons(dialog);
    dialog.showOptions();
    // Closed, it hands the keys back to the panel that opened it: a window
    // manager may leave no window active after a dialog.
    m_panel->activateWindow();
}

void Program::setProgramEnd(std::function<void()> end)
{
    m_programEnd = std::move(end);
}

void Program::setSpeechEngineFactory(mdlM_Tape::EngineFactory factory)
{
    m_tape->setEngineFactory(std::move(factory));
}

std::unique_ptr<SpeechEngine> Program::createOpenJTalk()
{
    auto engine = OpenJTalkEngine::create(OpenJTalkInstall::system(), mediaLayer());
    if (engine)
        engine->setPrompt(std::make_unique<VoiceDialogPrompt>());
    return engine;
}
