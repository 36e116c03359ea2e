#include "program/Program.h"

#include "board/ui/Form1.h"
#include "board/ui/mdl482_000.h"
#include "operation/ui/PreviewBox.h"
#include "operation/ui/frmCtl.h"
#include "platform/MediaLayer.h"
#include "platform/OpenJTalkEngine.h"
#include "platform/ui/VoiceDialogPrompt.h"
#include "program/mdlIniIo.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"
#include "settings/ui/PreviewPage.h"
#include "settings/ui/frmOption.h"
#include "sound/mdlSndAPI.h"
#include "ticket/ui/SeirikenDatePanel.h"
#include "ticket/ui/SeirikenPluginPage.h"

#include <QLayout>
#include <QCoreApplication>
#include <QScreen>
#include <QWindow>

Program::Program()
    : m_board(std::make_unique<Form1>()), m_panel(std::make_unique<frmCtl>(*m_board, *this)),
      m_tape(std::make_unique<mdlM_Tape>(m_panel->tapeHost(), options(), &Program::createOpenJTalk)),
      m_programEnd([] { QCoreApplication::exit(0); })
{
    m_board->setPanel(m_panel.get());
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
    page->ticketPluginHost()->layout()->addWidget(m_unplacedSeirikenPage.release());
    page->ticketDateHost()->layout()->addWidget(m_unplacedSeirikenDates.release());
    QObject::connect(m_optionDialog.get(), &frmOption::optionsRefreshed, m_seirikenPage, [this] {
        m_seirikenPage->refreshFromOptions();
        m_seirikenDates->refreshFromOptions();
    });
}

Program::~Program() = default;

void Program::startUp()
{
    ResetAllDegits(*m_board);
    InitBoardOptions(*m_board);
    m_panel->Form_Load();
    m_panel->show();
    m_panel->raise();
    placeWindows();
    m_board->RoundCorners();
    m_board->show();
    // Showing the board must not bury the panel under it.
    m_panel->raise();
    // The settings file last; restoring the options ends by loading the
    // stored plug-in, silently: one that no longer loads leaves the page empty.
    mdlIniIo::LoadIni(windows());
    if (m_optionDialog)
        m_optionDialog->refreshFromOptions();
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
    m_board->move(0, 0);
    const QScreen *screen = m_panel->screen() ? m_panel->screen() : m_board->screen();
    if (!screen)
        return;
    // The whole screen, not the work area: the panel covers the task bar's corner.
    const QRect whole = screen->geometry();
    const QSize outer = m_panel->frameGeometry().size();
    m_panel->move(whole.x() + whole.width() - outer.width(), whole.y() + whole.height() - outer.height());
}

void Program::shutDown()
{
    m_board->ChimeiCtl()->SetChimei(QString()); // blank; a running scroll ends with the program
    m_board->DeleteRgn();
    CloseAllSounds();
    m_tape->ReleaseSpeech();
    mdlIniIo::SaveIni(windows());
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
    dialog.showOptions();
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
