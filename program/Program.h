#pragma once

#include "operation/ui/PanelOwner.h"
#include "program/mdlIniIo.h"
#include "sound/mdlM_Tape.h"

#include <functional>
#include <memory>

class BoardRecording;
class FirstStartWindow;
class Form1;
class GtfsImportDialog;
class RouteEditorWindow;
class RoutePreview;
class GuideWindow;
class VersionWindow;
class frmCtl;
class frmOption;
class SeirikenDatePanel;
class SeirikenPluginPage;
class WebPanel;

// The running program: the board Form1, the operation panel frmCtl, the
// hidden options dialog frmOption and the announcement tape with its speech
// engine, all made once and kept until the end. It alone runs the start-up
// and the shut-down, each in its documented order. The options dialog is made
// a second after the start, and painted once unseen, or when it is asked for
// before: its six pages do not hold up the first sight of the board, and its
// first opening costs what every later one does.
class Program final : public PanelOwner
{
public:
    Program();
    ~Program() override;

    // Blank cells, option defaults and SetProp, the panel's load, the board to
    // the top-left and the panel to the bottom-right corner of the screen, the
    // board's rounded corners, the settings file; then the windows show, the
    // panel on top.
    void startUp();
    // True when the start found no settings file anywhere (after moving an
    // older version's copy in).
    bool firstStart() const { return m_firstStart; }

    // Strip blank, region release, all sounds closed, the speech engine
    // released, the settings saved (SaveIni), then the end.
    void shutDown() override;
    // 設定を初期状態に戻す, from the panel's menu: asked first; then every file
    // of ours in the configuration folder goes, and the program ends without
    // saving, so that the next start is a first start.
    void resetSettings();
    // 使い方 and バージョン情報, from the same menu; made when first asked for.
    void showGuide();
    void showVersionInfo();
    GuideWindow *guideWindow() const { return m_guide.get(); }
    VersionWindow *versionWindow() const { return m_version.get(); }
    // After startUp, for the program a user starts: はじめての方へ at the very
    // first start (or when the user asked to see it again); not when headless.
    void offerFirstSteps();
    FirstStartWindow *firstStartWindow() const { return m_firstSteps.get(); }
    void showOptions() override;
    // The automatic run's window (自動運行), from the panel's right-click menu.
    void showAutoRun();
    // GTFSから取り込む, from the same menu; made when first asked for.
    void showGtfsImport();
    GtfsImportDialog &gtfsImportDialog();
    // 路線データの編集, from the same menu; the board previews its stops.
    void showRouteEditor();
    RouteEditorWindow &routeEditor();
    mdlM_Tape &tape() override { return *m_tape; }

    Form1 &board() const { return *m_board; }
    frmCtl &panel() const { return *m_panel; }
    frmOption &optionDialog();
    SeirikenPluginPage &seirikenPage();
    SeirikenDatePanel &seirikenDates();
    WebPanel &webPanel() const { return *m_webPanel; }
    // Recording the board (録画開始 in the board's menu).
    BoardRecording &recording() const { return *m_recording; }

    // A run with no one at the screen (a recording from the command line):
    // the web panel stays off and the user's settings are not saved at the end.
    void setHeadless(bool headless) { m_headless = headless; }

    // The file that keeps the board's view scale across runs
    // (BoardView::defaultFile() unless a test gives another).
    void setViewFile(const QString &file) { m_viewFile = file; }

    // Seam for tests: what ends the program (the event loop's exit otherwise).
    void setProgramEnd(std::function<void()> end);
    // Seam for tests: what the panel's load creates as the speech engine
    // (Open JTalk otherwise). Takes effect when given before startUp.
    void setSpeechEngineFactory(mdlM_Tape::EngineFactory factory);
    // Open JTalk as installed, with the voice settings dialog; none when a
    // part of it is missing.
    static std::unique_ptr<SpeechEngine> createOpenJTalk();

    // How long after the start the options dialog is made ahead.
    static constexpr int OptionDialogAheadMs = 1000;

private:
    // What the exit stops before the settings are saved.
    void release();
    void placeWindows();
    void fitFramesWhenFramed(bool panelAtDefault);
    mdlIniIo::Windows windows();
    void makeSeirikenPages();
    void embedSeirikenPage();
    void restorePlugin(const QString &pluginFile);
    void prepareOptionDialog();

    std::unique_ptr<Form1> m_board;
    std::unique_ptr<frmOption> m_optionDialog;
    std::unique_ptr<frmCtl> m_panel;
    std::unique_ptr<mdlM_Tape> m_tape;
    std::unique_ptr<GtfsImportDialog> m_gtfsImport;
    std::unique_ptr<RoutePreview> m_routePreview;
    std::unique_ptr<RouteEditorWindow> m_routeEditor;
    std::unique_ptr<WebPanel> m_webPanel;
    std::unique_ptr<GuideWindow> m_guide;
    std::unique_ptr<VersionWindow> m_version;
    std::unique_ptr<FirstStartWindow> m_firstSteps;
    std::unique_ptr<BoardRecording> m_recording;
    // The ticket preview page's contents, owned by the options dialog once
    // it is made, and here until then.
    SeirikenPluginPage *m_seirikenPage = nullptr;
    SeirikenDatePanel *m_seirikenDates = nullptr;
    std::unique_ptr<SeirikenPluginPage> m_unplacedSeirikenPage;
    std::unique_ptr<SeirikenDatePanel> m_unplacedSeirikenDates;
    std::function<void()> m_programEnd;
    QString m_viewFile;
    bool m_firstStart = false;
    bool m_headless = false;
};
