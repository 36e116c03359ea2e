/*
 * Lets the user pick, type or clear a plug-in path and shows what that plug-in offers.
 * chooseClicked() passes the chosen file to SetPlgin(), which fills the property list here and the
 * company list and preview size of the panel, and stores the path once that succeeded. Remarks
 * take a slower route: SetPlgin() notes the path in m_commentPlugin, and fillCommentBox() loads
 * the text when the page is visible, is shown or is asked for its box.
 */
#include "ticket/ui/SeirikenPluginPage.h"

#include "platform/DataFolders.h"
#include "platform/FileFilter.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Lk3FileDlg.h"
#include "settings/OptionValues.h"
#include "ticket/LK4Plugin.h"
#include "ticket/PlgInfo.h"
#include "ticket/PlgInfoRecord.h"
#include "ticket/SeirikenCapabilities.h"
#include "ticket/ui/CrossButton.h"
#include "ticket/ui/LK4PluginUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr Option kPath = Option::SeiriPlugin;

const QList<FileFilter> kPluginFilter{{QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")}};

} // namespace

SeirikenPluginPage::SeirikenPluginPage(OptionValues &options, SeirikenPanelLink panel, QWidget *parent)
    : QWidget(parent), m_options(options), m_panel(std::move(panel))
{
    m_txtSeiriPlgDir = new QLineEdit(this);
    // textEdited reports typing but not setText(), so refreshing the box does not write to the
    // store. Typing stores the path without loading the plug-in.
    connect(m_txtSeiriPlgDir, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_options.setText(kPath, text); });
    m_command1 = new QPushButton(QStringLiteral("..."), this);
    m_command1->setFixedWidth(32);
    connect(m_command1, &QPushButton::clicked, this, &SeirikenPluginPage::chooseClicked);
    m_command11 = new CrossButton(this);
    m_command11->setFixedWidth(24);
    connect(m_command11, &QPushButton::clicked, this, &SeirikenPluginPage::clearClicked);

    m_list1 = new QListWidget(this);
    m_txtPlginComment = new QPlainTextEdit(this);
    m_txtPlginComment->setReadOnly(true);
    m_txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = m_txtPlginComment->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    m_txtPlginComment->setPalette(grey);

    auto *path = new QHBoxLayout;
    path->addWidget(m_txtSeiriPlgDir, 1);
    path->addWidget(m_command1);
    path->addWidget(m_command11);
    // Compact: the group's place in the options dialog is fixed.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    grid->addLayout(path, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("上記プラグインのプロパティ："), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("上記プラグインの特記事項："), this), 1, 1);
    grid->addWidget(m_list1, 2, 0);
    grid->addWidget(m_txtPlginComment, 2, 1);
    grid->setRowStretch(2, 1);
    refreshFromOptions();
}

// Updates the path text alone; loading the plug-in is a separate call to SetPlgin().
void SeirikenPluginPage::refreshFromOptions()
{
    m_txtSeiriPlgDir->setText(m_options.text(kPath));
}

int SeirikenPluginPage::SetPlgin(const QString &path)
{
    // LK4_GetPlgInfo fills a buffer of the caller's, so it is made at the full record size first.
    QByteArray record(PlgInfo::RecordSize, '\0');
    if (path.isEmpty() || LK4_GetPlgInfo(path, record) == 0)
        return 0;
    const PlgInfo info = PlgInfoRecord::read(record);
    // Replaces a path still waiting, so remarks of a plug-in loaded earlier while hidden are never
    // fetched. It cannot be empty here, which lets an empty string mean that nothing is waiting.
    m_commentPlugin = path;
    if (isVisible())
        fillCommentBox();
    m_list1->clear();
    m_list1->addItems(SeirikenCapabilities(info));
    // Calling an empty std::function throws, so a panel without a preview is skipped.
    if (m_panel.sizePreview)
        m_panel.sizePreview(QSize(info.PrevWidth, info.PrevHeight));
    // The names are appended, so the caller has to empty the list beforehand, as chooseClicked()
    // does.
    if (info.CorpSwitch >= 1)
        LK4_SetCorpAddList(path, m_panel.companyList);
    return 1;
}

QPlainTextEdit *SeirikenPluginPage::txtPlginComment()
{
    // Filled first, so a caller gets the current remarks even while the page is hidden.
    fillCommentBox();
    return m_txtPlginComment;
}

void SeirikenPluginPage::fillCommentBox()
{
    if (m_commentPlugin.isEmpty())
        return;
    LK4_SetPlgComment(m_commentPlugin, m_txtPlginComment);
    // Forgetting the path makes later shows cost nothing until another plug-in is loaded.
    m_commentPlugin.clear();
}

void SeirikenPluginPage::showEvent(QShowEvent *event)
{
    // Runs before the base handler, so the remarks are in place as the page appears.
    fillCommentBox();
    QWidget::showEvent(event);
}

QString SeirikenPluginPage::defaultPluginFolder()
{
    // The installed samples, or the source tree's when run from the build tree.
    return DataFolders::dataFolder(QStringLiteral("tickets"));
}

void SeirikenPluginPage::chooseClicked()
{
    const QString current = m_options.text(kPath);
    const QString chosen = Lk3FileDlg(window(), 0, kPluginFilter, current.isEmpty() ? defaultPluginFolder() : current,
                                      QStringLiteral("プラグインの選択"));
    if (chosen.isEmpty())
        return;
    if (m_panel.companyList)
        m_panel.companyList->clear();
    // The option and the path box change only after the plug-in has loaded, so a refused file does
    // not replace the stored path.
    if (SetPlgin(chosen) != 0) {
        m_options.setText(kPath, chosen);
        m_txtSeiriPlgDir->setText(chosen);
        return;
    }
    // The box keeps its text; the author finds why under its details.
    ErrorBox::show(window(), QStringLiteral("プラグインロードエラー"),
                   QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"), LK4_GetPlgRefusal(chosen));
}

void SeirikenPluginPage::clearClicked()
{
    m_options.setText(kPath, QString());
    m_txtSeiriPlgDir->clear();
    m_list1->clear();
    // Without this, remarks still waiting would appear at the next show although the plug-in was
    // cleared.
    m_commentPlugin.clear();
    m_txtPlginComment->clear();
}
