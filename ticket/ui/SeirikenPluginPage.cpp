#include "ticket/ui/SeirikenPluginPage.h"

#include "platform/LK4Plugin.h"
#include "platform/PlgInfoRecord.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/LK4PluginUi.h"
#include "settings/OptionValues.h"
#include "ticket/PlgInfo.h"
#include "ticket/SeirikenCapabilities.h"
#include "ticket/ui/CrossButton.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr Option kUse = Option::UseSeiriPrev;
constexpr Option kPath = Option::SeiriPlugin;
constexpr Option kFixedDate = Option::TicketFixedDate;

Option dateOption(int i)
{
    constexpr std::array<Option, 3> dates{Option::TicketDateEachDrawing, Option::TicketDateOfRouteSet,
                                          Option::TicketDateFixed};
    return dates.at(static_cast<std::size_t>(i));
}

QString choosePluginFile(QWidget *parent, const QString &start)
{
    // Qt's own dialog matches "*.4SP" without regard to case on every desktop.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("プラグインの選択"), start,
                                        QStringLiteral("整理券プラグイン(*.4SP)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

std::optional<QDate> chooseDate(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("日付の選択"));
    auto *calendar = new QCalendarWidget(&dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar->selectedDate();
}

} // namespace

SeirikenPluginPage::SeirikenPluginPage(OptionValues &options, SeirikenPanelLink panel, SeirikenPageChoosers choosers,
                                       QWidget *parent)
    : QWidget(parent), m_options(options), m_panel(std::move(panel)), m_choosers(std::move(choosers))
{
    if (!m_choosers.pluginFile)
        m_choosers.pluginFile = choosePluginFile;
    if (!m_choosers.date)
        m_choosers.date = chooseDate;

    m_chkUseSeiriPrev = new QCheckBox(QStringLiteral("整理券プレビュー機能を使用する"), this);
    connect(m_chkUseSeiriPrev, &QCheckBox::clicked, this, &SeirikenPluginPage::previewSwitched);
    buildPluginGroup();
    buildDateGroup();

    // Compact spacing: the page shares the options dialog's fixed page size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_chkUseSeiriPrev, 0, Qt::AlignLeft);
    layout->addWidget(m_frame10, 1);
    layout->addWidget(m_frame7);
    refreshFromOptions();
}

void SeirikenPluginPage::buildPluginGroup()
{
    m_frame10 = new QGroupBox(QStringLiteral("整理券プラグイン設定"), this);
    m_txtSeiriPlgDir = new QLineEdit(m_frame10);
    connect(m_txtSeiriPlgDir, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_options.setText(kPath, text); });
    m_command1 = new QPushButton(QStringLiteral("..."), m_frame10);
    m_command1->setFixedWidth(32);
    connect(m_command1, &QPushButton::clicked, this, &SeirikenPluginPage::chooseClicked);
    m_command11 = new CrossButton(m_frame10);
    m_command11->setFixedWidth(24);
    connect(m_command11, &QPushButton::clicked, this, &SeirikenPluginPage::clearClicked);

    m_list1 = new QListWidget(m_frame10);
    m_txtPlginComment = new QPlainTextEdit(m_frame10);
    m_txtPlginComment->setReadOnly(true);
    m_txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = m_txtPlginComment->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    m_txtPlginComment->setPalette(grey);

    auto *path = new QHBoxLayout;
    path->addWidget(m_txtSeiriPlgDir, 1);
    path->addWidget(m_command1);
    path->addWidget(m_command11);
    auto *grid = new QGridLayout(m_frame10);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setSpacing(4);
    grid->addLayout(path, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("上記プラグインのプロパティ："), m_frame10), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("上記プラグインの特記事項："), m_frame10), 1, 1);
    grid->addWidget(m_list1, 2, 0);
    grid->addWidget(m_txtPlginComment, 2, 1);
}

void SeirikenPluginPage::buildDateGroup()
{
    m_frame7 = new QGroupBox(QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), this);
    const std::array<QString, 3> captions{
        QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"),
        QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"),
        QStringLiteral("右記の日付に固定"),
    };
    for (int i = 0; i < 3; ++i) {
        m_option4[static_cast<std::size_t>(i)] = new QRadioButton(captions[static_cast<std::size_t>(i)], m_frame7);
        connect(m_option4[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { m_options.choose(dateOption(i)); });
    }
    m_label10 = new QLabel(m_frame7);
    m_command7 = new QPushButton(QStringLiteral("日付選択..."), m_frame7);
    connect(m_command7, &QPushButton::clicked, this, &SeirikenPluginPage::dateClicked);

    auto *grid = new QGridLayout(m_frame7);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_option4[0], 0, 0, 1, 3);
    grid->addWidget(m_option4[1], 1, 0, 1, 3);
    grid->addWidget(m_option4[2], 2, 0);
    grid->addWidget(m_label10, 2, 1);
    grid->addWidget(m_command7, 2, 2);
}

void SeirikenPluginPage::refreshFromOptions()
{
    m_chkUseSeiriPrev->setChecked(m_options.check(kUse) != 0);
    m_txtSeiriPlgDir->setText(m_options.text(kPath));
    for (int i = 0; i < 3; ++i)
        m_option4[static_cast<std::size_t>(i)]->setChecked(m_options.choice(dateOption(i)) != 0);
    m_label10->setText(m_options.text(kFixedDate));
    previewSwitched();
}

void SeirikenPluginPage::previewSwitched()
{
    m_options.setCheck(kUse, m_chkUseSeiriPrev->isChecked() ? 1 : 0);
    const bool on = m_chkUseSeiriPrev->isChecked();
    for (QGroupBox *group : {m_frame10, m_frame7}) {
        group->setEnabled(on);
        group->setVisible(on);
    }
}

int SeirikenPluginPage::SetPlgin(const QString &path)
{
    QByteArray record(PlgInfo::RecordSize, '\0');
    if (path.isEmpty() || LK4_GetPlgInfo(path, record) == 0)
        return 0;
    const PlgInfo info = PlgInfoRecord::read(record);
    LK4_SetPlgComment(path, m_txtPlginComment);
    m_list1->clear();
    m_list1->addItems(SeirikenCapabilities(info));
    if (m_panel.sizePreview)
        m_panel.sizePreview(QSize(info.PrevWidth, info.PrevHeight));
    if (info.CorpSwitch >= 1)
        LK4_SetCorpAddList(path, m_panel.companyList);
    return 1;
}

QString SeirikenPluginPage::defaultPluginFolder()
{
    return QStringLiteral(LUMICA_ASSET_DIR "/tickets");
}

QString SeirikenPluginPage::chooserStart() const
{
    const QFileInfo current(m_options.text(kPath));
    if (!current.filePath().isEmpty() && current.absoluteDir().exists())
        return current.absolutePath();
    return defaultPluginFolder();
}

void SeirikenPluginPage::chooseClicked()
{
    const QString chosen = m_choosers.pluginFile(window(), chooserStart());
    if (chosen.isEmpty())
        return;
    if (m_panel.companyList)
        m_panel.companyList->clear();
    if (SetPlgin(chosen) != 0) {
        m_options.setText(kPath, chosen);
        m_txtSeiriPlgDir->setText(chosen);
        return;
    }
    ErrorBox::show(window(), QStringLiteral("プラグインロードエラー"),
                   QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
}

void SeirikenPluginPage::clearClicked()
{
    m_options.setText(kPath, QString());
    m_txtSeiriPlgDir->clear();
    m_list1->clear();
    m_txtPlginComment->clear();
}

void SeirikenPluginPage::dateClicked()
{
    const std::optional<QDate> picked = m_choosers.date(window());
    if (!picked || !picked->isValid())
        return;
    const QString text = QStringLiteral("%1/%2/%3")
                             .arg(picked->year())
                             .arg(picked->month(), 2, 10, QLatin1Char('0'))
                             .arg(picked->day(), 2, 10, QLatin1Char('0'));
    m_options.setText(kFixedDate, text);
    m_label10->setText(text);
}
