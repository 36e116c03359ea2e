/*
 * Shows the version, the build, the libraries, the folders and the licence as one page of text.
 * The constructor makes only an empty browser and a close button; showEvent fills the browser from
 * html, which asks the panel's driver for the fare and announcement folders. The panel is kept by
 * reference, so it must outlive the window.
 */
#include "program/VersionWindow.h"

#include "operation/ui/frmCtl.h"
#include "platform/AppInfo.h"
#include "platform/DataFolders.h"
#include "platform/OpenJTalkInstall.h"
#include "platform/SoundLibraries.h"
#include "platform/UserFolders.h"
#include "program/mdlIniIo.h"
#include "ticket/BarcodeLibrary.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QString row(const QString &name, const QString &value)
{
    // Both texts are escaped, so a folder named a<b is shown as it is. The two-argument arg fills
    // both places in one pass, so a %2 within the name is not taken for the second place.
    return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(name.toHtmlEscaped(), value.toHtmlEscaped());
}

QString folderText(const QString &folder)
{
    const QString cleaned = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // An empty folder stands for the working folder, whose path is then shown after a label saying
    // so.
    return folder.isEmpty() ? QStringLiteral("作業フォルダ ") + QDir::toNativeSeparators(QDir::currentPath()) : cleaned;
}

QString licence()
{
    QFile file(QStringLiteral(":/about/copyright"));
    // When the resource cannot be opened, the licence section stays empty and the rest of the page
    // is still shown.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString speechText()
{
    const OpenJTalkInstall install = OpenJTalkInstall::system();
    return QFileInfo(install.program).isExecutable() ? QDir::toNativeSeparators(install.program)
                                                      : QStringLiteral("入っていません（放送は使えません）");
}

} // namespace

VersionWindow::VersionWindow(const frmCtl &panel, QWidget *parent) : QDialog(parent), m_panel(panel)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto *layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    // Otherwise a click on a link would make the browser load its target in place of this text.
    m_browser->setOpenLinks(false);
    layout->addWidget(m_browser);
    // Named here: Qt's own "Close" is Japanese only where its translation is installed.
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(640, 560);
}

void VersionWindow::showEvent(QShowEvent *event)
{
    // Filled before the base class handles the event, so the window does not appear with the text
    // of its last opening.
    m_browser->setHtml(html(m_panel));
    QDialog::showEvent(event);
}

QString VersionWindow::html(const frmCtl &panel)
{
    const QString program = exeBaseName();
    QString text = QStringLiteral("<h2>%1 %2</h2><p>路線バスの運賃表示器と集中操作盤のシミュレーター</p>")
                       .arg(program.toHtmlEscaped(), QStringLiteral(LUMICA_VERSION));
    text += QStringLiteral("<h3>ビルド</h3><table cellpadding=\"3\">");
    text += row(QStringLiteral("コンパイラー"), QStringLiteral("GCC " __VERSION__));
    text += row(QStringLiteral("種類"), QStringLiteral(LUMICA_BUILD_TYPE));
    text += QStringLiteral("</table><h3>ライブラリ</h3><table cellpadding=\"3\">");
    // The version running and the one built against can differ, as Qt is a shared library, so both
    // are given.
    text += row(QStringLiteral("Qt"), QStringLiteral("%1（ビルド時 %2）").arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)));
    text += row(QStringLiteral("音"), SoundLibraries::builtWith() + QStringLiteral("（ビルド時、最初の音で読み込み）"));
    text += row(QStringLiteral("バーコード"), BarcodeLibrary::version());
    text += row(QStringLiteral("音声合成"), speechText());
    text += QStringLiteral("</table><h3>使っているフォルダ</h3><table cellpadding=\"3\">");
    text += row(QStringLiteral("設定"), QDir::toNativeSeparators(mdlIniIo::filePath()));
    text += row(QStringLiteral("設定のフォルダ"), QDir::toNativeSeparators(UserFolders::configFolder()));
    text += row(QStringLiteral("運賃データ"), folderText(panel.driver().fareFolder()));
    text += row(QStringLiteral("放送用データ"), folderText(panel.driver().announcementFolder()));
    text += row(QStringLiteral("自分の系統"), QDir::toNativeSeparators(UserFolders::routesFolder()));
    const QString bundled = DataFolders::dataFolder(QStringLiteral("routes"));
    // The folder found is that of the routes; the row shows its parent, so /x/data/routes appears
    // as /x/data.
    text += row(QStringLiteral("見本のデータ"), bundled.isEmpty() ? QStringLiteral("見つかりません") : QDir::toNativeSeparators(QFileInfo(bundled).absolutePath()));
    text += QStringLiteral("</table><h3>ライセンス</h3><pre>%1</pre>").arg(licence().toHtmlEscaped());
    return text;
}
