/*
 * Shows a newcomer the first steps, can carry them out on the panel, and remembers whether to come
 * back. isDue() reads the choice that done() wrote when the window last closed; the two agree on
 * the exact bytes of the constants below. The panel is held by reference and has to outlive the
 * window.
 */
#include "program/FirstStartWindow.h"

#include "operation/PanelActions.h"
#include "operation/ui/PanelKeys.h"
#include "operation/ui/frmCtl.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWriter.h"
#include "platform/UserFolders.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Compared whole, line end included: a file edited to anything else counts as no choice.
const QByteArray kShowAgain = "show=1\n";
const QByteArray kDontShow = "show=0\n";

} // namespace

FirstStartWindow::FirstStartWindow(frmCtl &panel, std::function<void()> openGuide, QWidget *parent)
    : QDialog(parent), m_panel(panel)
{
    setWindowTitle(QStringLiteral("はじめての方へ"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral(
        "<b>はじめての方へ:</b> 系統 1 2 区間 1 と押して リセット を押すと、"
        "系統 12 の最初の停留所の運賃が表示器に出ます。<br>"
        "そのあとは データ送り（キー: →）で次の停留所へ進みます。<br><br>"
        "パネルを右クリックすると、使い方やバージョン情報が見られます。"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_dontShow = new QCheckBox(QStringLiteral("次回から表示しない"), this);
    // Ticked from the start, so simply closing the window already keeps it away next time.
    m_dontShow->setChecked(true);
    layout->addWidget(m_dontShow);
    auto *buttons = new QDialogButtonBox(this);
    m_try = buttons->addButton(QStringLiteral("その場で試す"), QDialogButtonBox::AcceptRole);
    m_guide = buttons->addButton(QStringLiteral("使い方..."), QDialogButtonBox::HelpRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    m_try->setDefault(true);
    connect(m_try, &QPushButton::clicked, this, &FirstStartWindow::tryIt);
    // Opening the guide leaves this window up, so the steps can still be tried afterwards.
    connect(m_guide, &QPushButton::clicked, this, [openGuide] {
        if (openGuide)
            openGuide();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMaximumWidth(440);
}

QString FirstStartWindow::choiceFile()
{
    return UserFolders::configFile(QStringLiteral("first-start.ini"));
}

// A stored "don't show" wins even over a first start; a missing or unreadable file leaves the
// answer to firstStart.
bool FirstStartWindow::isDue(bool firstStart)
{
    QByteArray choice;
    if (RegularFile::check(choiceFile()) == RegularFile::Outcome::Opened) {
        QFile file(choiceFile());
        if (file.open(QIODevice::ReadOnly))
            choice = file.read(64);
    }
    if (choice == kDontShow)
        return false;
    return firstStart || choice == kShowAgain;
}

// The route as a newcomer enters it: 系統 1 2 区間 1 リセット, each a click of
// the panel's own button (nothing is pressed that the panel has disabled).
void FirstStartWindow::tryIt()
{
    for (const char *name : {"route", "digit1", "digit2", "section", "digit1", "reset"}) {
        if (const PanelAction *action = panelAction(name))
            PanelKeys::press(m_panel, *action);
    }
    // Ends in done(), so trying the route stores the choice as well.
    accept();
}

// Accepting and rejecting both pass through here, the title bar's close and Escape included, which
// makes it the one place to save.
void FirstStartWindow::done(int result)
{
    QDir().mkpath(QFileInfo(choiceFile()).absolutePath());
    // A choice that cannot be kept only means the window may show once more.
    SafeFileWriter().write(choiceFile(), m_dontShow->isChecked() ? kDontShow : kShowAgain);
    QDialog::done(result);
}
