/*
 * Builds two rows, each with a path box, a chooser button and a button that opens the folder. The
 * index given to addFolder picks the option and the slot in both button arrays. Both buttons read
 * the path from the store when clicked, so text just typed into the box already counts.
 */
#include "settings/ui/FolderPage.h"

#include "platform/ui/ShellOpen.h"
#include "settings/OptionValues.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/OptionPageKit.h"

#include <QLineEdit>
#include <QPushButton>

using namespace OptionPageKit;

namespace {

// Indexed by the i of addFolder, so the order must match the constructor's calls and the captions
// they pass.
constexpr Option kFolders[] = {Option::FareFolder, Option::TapeFolder};

} // namespace

FolderPage::FolderPage(OptionBinder &binder, PathChooser choosePath, QWidget *parent)
    : OptionPage(QStringLiteral("運賃データと放送用データ"), binder, parent), m_choosePath(std::move(choosePath))
{
    addFolder(0, 26, QStringLiteral("運賃データ(*.hy3)のあるフォルダー："),
              QStringLiteral("上記運賃データの場所をエクスプローラで開く"));
    addFolder(1, 130, QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー："),
              QStringLiteral("上記放送用データの場所をエクスプローラで開く"));
}

void FolderPage::addFolder(int i, int top, const QString &caption, const QString &openCaption)
{
    const Option folder = kFolders[i];
    label(this, caption, QRect(16, top, 480, 18));
    const PathRow row = pathRow(this, QRect(16, top + 20, 501, RowHeight));
    binder().bindText(row.box, folder);
    m_command3[i] = row.dots;
    m_command3[i]->setObjectName(QStringLiteral("Command3(%1)").arg(i));
    connect(row.dots, &QPushButton::clicked, this, [this, folder] {
        const QString chosen = m_choosePath(binder().store().text(folder));
        // An empty result leaves the stored path alone; setText updates the store and the box
        // together.
        if (!chosen.isEmpty())
            binder().setText(folder, chosen);
    });

    m_command10[i] = placed(new QPushButton(openCaption, this), QRect(16, top + 48, 300, 24));
    m_command10[i]->setObjectName(QStringLiteral("Command10(%1)").arg(i));
    connect(m_command10[i], &QPushButton::clicked, this, [this, folder] { ShellOpenFolder(binder().store().text(folder)); });
}
