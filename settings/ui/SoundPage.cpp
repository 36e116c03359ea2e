/*
 * Builds two sound rows, then two sub-pages that lie on the same spot and are switched by a pair
 * of buttons. Both sub-pages come from addSubPage, fed with a SubPage description. Sound rows are
 * made by addSoundRow, where one index picks the option in kSounds, the slot in m_cmdSelectSound
 * and the button's name. Typed and chosen paths reach the store through the binder, while the
 * choice of the visible sub-page is not stored.
 */
#include "settings/ui/SoundPage.h"

#include "platform/ui/Lk3FileDlg.h"
#include "settings/OptionValues.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/OptionPageKit.h"
#include "settings/ui/PageButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace OptionPageKit;

namespace {

// The sound options by the index of their text box txtSelectSound(i).
constexpr Option kSounds[] = {Option::RouteSetSound, Option::ResetSound, Option::RouteSetSound, // no txtSelectSound(2)
                              Option::TapeSound,     Option::TapeSound1, Option::TapeSound2, Option::TapeSound3,
                              Option::StepSound,     Option::StepSound1, Option::StepSound2, Option::StepSound3};

QList<FileFilter> soundFilters()
{
    return {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
            {QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3")},
            {QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")}};
}

} // namespace

// What differs between the two sub-pages.
struct SoundPage::SubPage
{
    // 0 or 1: the slot in m_frame2, which must match the m_option5 button that shows this page.
    int index;
    QString title;
    Option sync, async;
    QString syncCaption, asyncCaption;
    Option fixed, byData;
    QString byDataCaption;
    // firstSound is the first of three consecutive indexes, for the data values 1 to 3.
    int fixedSound, firstSound; // txtSelectSound indexes
    // Adds the row for picking the fare data column and moves the three sound rows down by one
    // row.
    bool withColumn;
};

SoundPage::SoundPage(OptionBinder &binder, QWidget *parent)
    : OptionPage(QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"), binder, parent)
{
    addSoundRow(this, QStringLiteral("系統設定時のサウンド："), 0, QRect(12, 18, 140, RowHeight), 152);
    addSoundRow(this, QStringLiteral("リセット時のサウンド："), 1, QRect(12, 40, 140, RowHeight), 152);

    // Button 1 is made first and stands on the left, so Tab reaches it before button 0.
    m_option5[1] = placed(new PageButton(QStringLiteral("送り・戻し時のサウンド..."), this), QRect(12, 64, 170, 22));
    m_option5[0] = placed(new PageButton(QStringLiteral("放送前のサウンド..."), this), QRect(186, 64, 170, 22));
    // A QButtonGroup is exclusive by default, so checking one button releases the other. These
    // buttons are not bound to options.
    auto *subPages = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        subPages->addButton(m_option5[i], i);
        m_option5[i]->setObjectName(QStringLiteral("Option5(%1)").arg(i));
        // clicked is not emitted by setChecked, so the call in showSubPage does not come back
        // here.
        connect(m_option5[i], &QPushButton::clicked, this, [this, i] { showSubPage(i); });
    }

    addSubPage({1, QStringLiteral("送り・戻し時のサウンド"), Option::StepSoundSync, Option::StepSoundAsync,
                QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"),
                QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), Option::StepSoundFixed,
                Option::StepSoundByColumn,
                QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                               "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
                7, 8, true});
    addSubPage({0, QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
                Option::TapeSoundSync, Option::TapeSoundAsync,
                QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"),
                QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), Option::TapeSoundFixed,
                Option::TapeSoundByFlag,
                QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                               "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
                3, 4, false});

    note(this, QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。"),
         QRect(8, 304, 517, 28));
    // Must follow both addSubPage calls, which fill the m_frame2 slots used here. Until then both
    // frames would be showing on top of each other.
    showSubPage(1);
}

QPushButton *SoundPage::cmdSelectSound(int i) const
{
    // The valid indexes 0 to 10 are those of kSounds; a longer table needs this limit raised as
    // well.
    return i >= 0 && i < 11 ? m_cmdSelectSound[i] : nullptr;
}

void SoundPage::showSubPage(int i)
{
    m_option5[i]->setChecked(true);
    m_frame2[i]->show();
    // 1 - i turns 0 into 1 and 1 into 0, so i must be one of these two.
    m_frame2[1 - i]->hide();
}

void SoundPage::addSoundRow(QWidget *parent, const QString &caption, int index, const QRect &captionPlace, int boxLeft)
{
    label(parent, caption, captionPlace);
    // Sub-page frames start at x 8, so 501 inside them is 509 on the page, the same as 517 - 8.
    const int right = parent == this ? 517 - 8 : 501; // the "..." buttons line up
    const PathRow row = pathRow(parent, QRect(boxLeft, captionPlace.y(), right - boxLeft, RowHeight));
    const Option sound = kSounds[index];
    binder().bindText(row.box, sound);
    row.dots->setObjectName(QStringLiteral("cmdSelectSound(%1)").arg(index));
    m_cmdSelectSound[index] = row.dots;
    connect(row.dots, &QPushButton::clicked, this, [this, sound] {
        // The dialog is given the stored path, which includes text just typed. An empty result
        // means no choice and keeps it.
        const QString chosen = Lk3FileDlg(window(), 0, soundFilters(), binder().store().text(sound),
                                          QStringLiteral("サウンドの選択"));
        if (!chosen.isEmpty())
            binder().setText(sound, chosen);
    });
}

void SoundPage::addSubPage(const SubPage &page)
{
    // Both frames get the same rectangle; showSubPage decides which one is seen.
    auto *frame = placed(new QGroupBox(page.title, this), QRect(8, 90, 517, 212));
    frame->setObjectName(QStringLiteral("Frame2(%1)").arg(page.index));
    m_frame2[page.index] = frame;

    // Each group's controls start below the line under its heading.
    auto *playing = placed(new QGroupBox(QStringLiteral("再生方法"), frame), QRect(8, 20, 501, 53));
    // These two and the two radio buttons below answer separate questions. The binder groups them
    // by option, so a choice in one pair need not disturb the other.
    binder().bindChoice(placed(new QRadioButton(page.syncCaption, playing), QRect(8, 19, 485, 16)), page.sync);
    binder().bindChoice(placed(new QRadioButton(page.asyncCaption, playing), QRect(8, 35, 485, 16)), page.async);

    auto *fixed = placed(new QRadioButton(QStringLiteral("常に右記のサウンドを鳴らす"), frame), QRect(8, 74, 190, RowHeight));
    binder().bindChoice(fixed, page.fixed);
    // The radio button serves as this row's caption, so the label is empty and has no width. The
    // path row runs from 200 to the common right edge.
    addSoundRow(frame, QString(), page.fixedSound, QRect(200, 74, 0, RowHeight), 200);

    auto *byData = placed(new QRadioButton(page.byDataCaption, frame), QRect(8, 96, 501, 28));
    byData->setObjectName(QStringLiteral("byData"));
    // The radio button does not break its caption; the text is set broken
    // for showing and the whole caption is kept as the tool tip.
    byData->setToolTip(page.byDataCaption);
    // The caption must contain this bracket. Without it indexOf gives -1, and left(-1) and mid(-1)
    // each return the whole text, so it would appear twice.
    const int breakAt = page.byDataCaption.indexOf(QStringLiteral("（"));
    byData->setText(page.byDataCaption.left(breakAt) + u'\n' + page.byDataCaption.mid(breakAt));
    binder().bindChoice(byData, page.byData);

    // With the column row at 126 the sound rows stand at 147, 168 and 189, ending at 209 in the
    // 212 pixel frame. Without it they start at 126.
    int top = 126;
    if (page.withColumn) {
        label(frame, QStringLiteral("運賃データの"), QRect(28, top, 74, RowHeight));
        // This option can be bound just once, so withColumn may be set for one sub-page at most.
        binder().bindList(placed(new QComboBox(frame), QRect(102, top, 58, RowHeight)), Option::StepSoundColumn);
        label(frame, QStringLiteral("列目のデータが、"), QRect(164, top, 120, RowHeight));
        top += 21;
    }
    const char *const cases[] = {"「1」の場合", "「2」の場合", "「3」の場合"};
    // For the step page firstSound is 8, so the rows use indexes 8, 9 and 10, StepSound1 to
    // StepSound3; for the other page 4, 5 and 6 give TapeSound1 to TapeSound3.
    for (int n = 0; n < 3; ++n, top += 21)
        addSoundRow(frame, QString::fromUtf8(cases[n]), page.firstSound + n, QRect(28, top, 80, RowHeight), 108);
}
