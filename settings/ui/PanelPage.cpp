/*
 * Builds the ticket number settings and the panel picture settings, and binds their controls to
 * options. The constructor adds the parts from top to bottom at fixed positions. The three picture
 * groups come from one table, whose row number is also the index of the frame and of its file
 * button. User changes go to the store through the binder, and applyRules reads the store to
 * decide which frames can be used, so it has to run again after a change to the options it reads.
 */
#include "settings/ui/PanelPage.h"

#include "platform/ui/ColourFaceButton.h"
#include "platform/ui/Lk3FileDlg.h"
#include "settings/OptionValues.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/OptionPageKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace OptionPageKit;

namespace {

// One user picture per backlight mode, in the order OFF, ON1, ON2.
struct PictureMode
{
    // UTF-8 text, turned into a QString with fromUtf8 when the frame is made, so the table can
    // stay constexpr.
    const char *caption;
    Option builtIn;
    Option user;
    // The text option holding the picture's path; builtIn and user are the two choices beside it.
    Option file;
};
// The row number becomes the i of Frame6(i) and Command6(i), so reordering the rows changes which
// mode those names mean.
constexpr PictureMode kModes[] = {
    {"バックライトOFF時の画像：", Option::PanelOffBuiltIn, Option::PanelOffUser, Option::PanelFileOff},
    {"ON1の画像：", Option::PanelOn1BuiltIn, Option::PanelOn1User, Option::PanelFileOn1},
    {"ON2の画像：", Option::PanelOn2BuiltIn, Option::PanelOn2User, Option::PanelFileOn2},
};

QList<FileFilter> pictureFilters()
{
    return {{QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp")},
            {QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif")},
            {QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")}};
}

} // namespace

PanelPage::PanelPage(OptionBinder &binder, QWidget *parent)
    : OptionPage(QStringLiteral("パネルと整理券番号表示"), binder, parent)
{
    auto *check1 = placed(new QCheckBox(QStringLiteral("整理券番号自動表示機能を使用"), this), QRect(12, 20, 300, 18));
    binder.bindCheck(check1, Option::ShowTicketLabels);
    addLabelGroup();
    addPanelGroup();
    addNote();
}

void PanelPage::addLabelGroup()
{
    m_frame3 = placed(new QGroupBox(QStringLiteral("整理券番号のバックライトカラー(文字色)"), this), QRect(8, 40, 517, 124));
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    const struct { const char *caption; Option colour; } colours[] = {
        {"OFF：", Option::LabelColourOff}, {"ON1：", Option::LabelColourOn1}, {"ON2：", Option::LabelColourOn2}};
    // Each step of 108 holds a 38 pixel label, a 44 pixel button and a space: labels at 12, 120
    // and 228, buttons at 50, 158 and 266.
    int x = 12;
    for (const auto &c : colours) {
        label(m_frame3, QString::fromUtf8(c.caption), QRect(x, 20, 38, RowHeight));
        binder().bindColour(colourButton(m_frame3, QPoint(x + 38, 20)), c.colour);
        x += 108;
    }
    label(m_frame3, QStringLiteral("整理券番号表示設定"), QRect(12, 48, 120, RowHeight));
    binder().bindList(placed(new QComboBox(m_frame3), QRect(132, 48, 250, RowHeight)), Option::NumberingStyle);
    auto *check2 = placed(new QCheckBox(QStringLiteral("数字が1桁の番号は頭に0を付け足す"), m_frame3), QRect(12, 72, 400, 18));
    binder().bindCheck(check2, Option::ZeroPadLabels);
    note(m_frame3, QStringLiteral("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
         QRect(12, 92, 497, 30));
}

void PanelPage::addPanelGroup()
{
    auto *panels = placed(new QGroupBox(QStringLiteral("本体パネル"), this), QRect(8, 168, 517, 106));
    // Which radio buttons exclude each other is decided by the option's group in the binder, not
    // by the box they stand in.
    binder().bindChoice(placed(new QRadioButton(QStringLiteral("内蔵しているパネルを自動で割り当てる"), panels),
                               QRect(12, 19, 250, 18)),
                        Option::PanelsBuiltInAuto);
    binder().bindChoice(placed(new QRadioButton(QStringLiteral("個別に設定する"), panels), QRect(270, 19, 150, 18)),
                        Option::PanelsOneByOne);
    for (int i = 0; i < 3; ++i)
        addPictureGroup(panels, i);
}

void PanelPage::addPictureGroup(QWidget *parent, int i)
{
    const PictureMode &mode = kModes[i];
    // The frames start at x 8, 176 and 344; the last ends at 508, inside the 517 pixel box.
    auto *frame = placed(new QGroupBox(QString::fromUtf8(mode.caption), parent), QRect(8 + 168 * i, 40, 164, 60));
    frame->setObjectName(QStringLiteral("Frame6(%1)").arg(i));
    m_frame6[i] = frame;
    binder().bindChoice(placed(new QRadioButton(QStringLiteral("内蔵"), frame), QRect(6, 19, 50, 16)), mode.builtIn);
    binder().bindChoice(placed(new QRadioButton(QStringLiteral("ユーザーパネル"), frame), QRect(58, 19, 100, 16)),
                        mode.user);
    // The row leaves 6 pixels free on both sides of the 164 pixel frame; the path box itself gets
    // 126 of the 152.
    const PathRow row = pathRow(frame, QRect(6, 37, 152, RowHeight));
    binder().bindText(row.box, mode.file);
    m_command6[i] = row.dots;
    row.dots->setObjectName(QStringLiteral("Command6(%1)").arg(i));
    // The handler runs long after this method returns, so it captures the option by value and does
    // not need the table row or i.
    const Option file = mode.file;
    connect(row.dots, &QPushButton::clicked, this, [this, file] {
        const QString chosen = Lk3FileDlg(window(), 0, pictureFilters(), binder().store().text(file),
                                          QStringLiteral("パネル画像の選択"));
        // Cancelling gives an empty path and keeps the old one. setText is used because the file
        // dialog does not type into the box, so the box must be updated too.
        if (!chosen.isEmpty())
            binder().setText(file, chosen);
    });
}

void PanelPage::addNote()
{
    const QString text = QStringLiteral(
        "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取られます。"
        "逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。");
    const QRect place(8, 278, 517, 52);
    // The yellow strip marks the start of the note's first line.
    auto *strip = new QWidget(this);
    const QFontMetrics metrics(font());
    // The width is measured from the opening words of the note, so this string must stay equal to
    // the start of the text above, and both must use the page's font.
    strip->setGeometry(place.x(), place.y(), metrics.horizontalAdvance(QStringLiteral("※ユーザーパネルには、")),
                       metrics.height());
    strip->setObjectName(QStringLiteral("noteStrip"));
    QPalette yellow = strip->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    strip->setPalette(yellow);
    // A plain child widget does not paint its palette's window colour unless this is on.
    strip->setAutoFillBackground(true);
    // The note has to lie above the strip: the label paints no background of its own, so the
    // yellow shows behind its first words.
    note(this, text, place)->raise();
}

void PanelPage::applyRules()
{
    const OptionValues &store = binder().store();
    // This frame is greyed but stays visible, unlike the picture frames below, which disappear.
    m_frame3->setEnabled(store.check(Option::ShowTicketLabels) == 1);
    // Tests for the automatic choice being absent, so the picture frames also show when neither of
    // the two panel options is chosen.
    const bool oneByOne = !store.isChosen(Option::PanelsBuiltInAuto);
    for (QGroupBox *frame : m_frame6) {
        frame->setEnabled(oneByOne);
        frame->setVisible(oneByOne);
    }
}
