/*
 * Pins the look of the option dialog to fixed numbers and texts: window, page buttons, captions,
 * list entries, digit preview, path boxes, disabled text and group frames. The tests take a dialog
 * that the OptionDialogTest fixture has already shown, and use its helpers page() to bring up a
 * page, control<T>() to find an option's widget and tick() or press() to click. Order counts
 * within a test, since isVisible() is true for a widget only while its page is up. The last tests
 * grab pictures of the widgets and measure their pixels.
 */
#include "OptionDialogFixture.h"

#include "board/ui/M_Degit.h"
#include "platform/Twips.h"
#include "settings/ui/PageButton.h"
#include "settings/ui/PanelPage.h"
#include "settings/ui/SoundPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <cmath>

namespace {


TEST_F(OptionDialogTest, WindowIsTheFixedGreyOptionsWindowWithoutCloseOrSizeBoxes)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("オプション"));
    // Sizes come from twips at 15 to the pixel: 9570 / 15 = 638 and 5610 / 15 = 374.
    EXPECT_EQ(dialog->size(), QSize(638, 374)) << "9570 x 5610 twips";
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed border";
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // Shown as "OK", its O underlined for Alt+O.
    EXPECT_EQ(dialog->Command4()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog->Command4()->geometry(), QRect(533, 343, 92, 25));
}

TEST_F(OptionDialogTest, PageButtonsStandAtTheLeftAndEachBringsItsPageAlone)
{
    const char *const names[] = {"運賃データと　放送用データ", "パネルと整理券番号表示", "デジタル部品と情報用数字",
                                 "停名の設定", "サウンド", "　　整理券　　　プレビュー"};
    const int tops[] = {45, 900, 1740, 2580, 3420, 4260};
    EXPECT_TRUE(dialog->Option1(0)->isChecked()) << "the first page at first";
    EXPECT_TRUE(dialog->Frame1(0)->isVisible());
    // Page 0 is up at the start, so the round begins at 3: the first click already has to change
    // something. Each index comes once, and no two clicks in a row go to neighbouring pages.
    for (int i : {3, 0, 5, 1, 4, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog->Option1(i)->text(), QString::fromUtf8(names[i]));
        EXPECT_EQ(dialog->Option1(i)->geometry(), Twips::rect(90, tops[i], 1250, 833));
        EXPECT_EQ(dialog->Frame1(i)->geometry(), Twips::rect(1455, 75, 8000, 5000));
        page(i);
        for (int p = 0; p < frmOption::PageCount; ++p) {
            EXPECT_EQ(dialog->Frame1(p)->isVisible(), p == i) << p;
            EXPECT_EQ(dialog->Option1(p)->isChecked(), p == i) << p;
        }
    }
}

TEST_F(OptionDialogTest, SoundPageShowsOneSubPageAtATimeStepSoundsFirst)
{
    // The sound page has to be up first, because isVisible() on its frames stays false while the
    // page around them is hidden.
    page(4);
    SoundPage &sound = *dialog->soundPage();
    EXPECT_EQ(sound.Option5(1)->text(), QStringLiteral("送り・戻し時のサウンド..."));
    EXPECT_EQ(sound.Option5(0)->text(), QStringLiteral("放送前のサウンド..."));
    EXPECT_TRUE(sound.Option5(1)->isChecked());
    EXPECT_TRUE(sound.Frame2(1)->isVisible());
    EXPECT_FALSE(sound.Frame2(0)->isVisible());
    press(sound.Option5(0));
    EXPECT_TRUE(sound.Frame2(0)->isVisible());
    EXPECT_FALSE(sound.Frame2(1)->isVisible());
    EXPECT_TRUE(sound.Option5(0)->isChecked());
    EXPECT_FALSE(sound.Option5(1)->isChecked());
    press(sound.Option5(1));
    EXPECT_TRUE(sound.Frame2(1)->isVisible());
}

// Every caption the dialog shows, as the user reads it.
QStringList shownTexts(const QWidget &root)
{
    // Gathers captions from the whole widget tree, hidden pages included, so no page has to be
    // opened first. The entries of combo boxes are not among them.
    QStringList texts;
    for (const QObject *child : root.findChildren<QObject *>()) {
        // QAbstractButton covers check boxes, radio buttons and push buttons alike. Line breaks
        // are taken out of their captions, so the expected strings can be written in one piece.
        if (auto *label = qobject_cast<const QLabel *>(child))
            texts << label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(child))
            texts << QString(button->text()).remove(u'\n');
        else if (auto *group = qobject_cast<const QGroupBox *>(child))
            texts << group->title();
    }
    return texts;
}

TEST_F(OptionDialogTest, EveryLabelHeadingAndNoteIsThere)
{
    const char *const expected[] = {
        "運賃データと放送用データ", "運賃データ(*.hy3)のあるフォルダー：", "放送用データ(*****Tp.csv)のあるフォルダー：",
        "上記運賃データの場所をエクスプローラで開く", "上記放送用データの場所をエクスプローラで開く",
        "パネルと整理券番号表示", "整理券番号自動表示機能を使用", "整理券番号のバックライトカラー(文字色)", "OFF：", "ON1：",
        "ON2：", "整理券番号表示設定", "数字が1桁の番号は頭に0を付け足す",
        "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。", "本体パネル",
        "内蔵しているパネルを自動で割り当てる", "個別に設定する", "バックライトOFF時の画像：", "ON1の画像：", "ON2の画像：",
        "内蔵", "ユーザーパネル",
        "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取られます。"
        "逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。",
        "デジタル部品と情報用数字", "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）", "背景色：",
        "未発光時の文字色：", "発光時の文字色：", "プレビュー", "情報用数字の設定", "0から数える",
        "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用数字は運賃の表示よりも優先されます。",
        "停名の設定", "文字色：", "フォントオプション：", "太字（表示の不具合はサポート対象外）",
        "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）", "系統設定時のサウンド：", "リセット時のサウンド：",
        "送り・戻し時のサウンド", "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。", "再生方法",
        "同期再生(サウンドが完全に再生された後で運賃切り替え)", "非同期再生(サウンドを再生しながら運賃切り替え)",
        "同期再生(サウンドが完全に再生された後で放送開始)", "非同期再生(サウンドを再生しながら放送開始)",
        "常に右記のサウンドを鳴らす",
        "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）",
        "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは鳴りません）",
        "運賃データの", "列目のデータが、", "「1」の場合", "「2」の場合", "「3」の場合",
        "「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。",
        "整理券プレビュー", "整理券プレビュー機能を使用する", "整理券プラグイン設定",
        "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）",
    };
    // contains() compares whole strings, so a caption must match to the last character, full-width
    // marks included. Further captions do no harm.
    const QStringList texts = shownTexts(*dialog);
    for (const char *text : expected)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(OptionDialogTest, AYellowStripLiesBehindTheStartOfThePanelNote)
{
    page(1);
    auto *strip = named<QWidget>(QStringLiteral("noteStrip"));
    QLabel *note = nullptr;
    // The note is recognised by its opening words. Searching only the strip's direct siblings
    // keeps the positions of both in the same coordinates.
    for (QLabel *label : strip->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->text().startsWith(QStringLiteral("※ユーザーパネルには、")))
            note = label;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
    EXPECT_TRUE(strip->autoFillBackground());
    EXPECT_EQ(strip->pos(), note->pos());
    EXPECT_LT(strip->width(), note->width() / 2) << "only the start of the first line";
    EXPECT_LE(strip->height(), note->fontMetrics().height());
    // The note is drawn over the strip, not hidden by it.
    const QObjectList siblings = strip->parentWidget()->children();
    // Qt paints siblings in the order of the parent's child list, so the later entry lies on top.
    // If the note came first, the yellow would cover its words.
    EXPECT_GT(siblings.indexOf(note), siblings.indexOf(strip));
}

TEST_F(OptionDialogTest, InformationSentencesHoldTheirListsInTheirGaps)
{
    page(2);
    struct Case { Option check; const char *before; const char *after; Option list; };
    const Case cases[] = {
        {Option::InfoStopOrder, "停留所の順番（区間・個数）を、", "コマ目に表示する。", Option::InfoStopOrderCell},
        {Option::InfoTicketNumber, "整理券番号を、", "コマ目に表示する。", Option::InfoTicketNumberCell},
        {Option::InfoRouteNumber, "系統番号を、", "コマ目に表示する。", Option::InfoRouteNumberCell},
        {Option::InfoDataColumn, "データの", "列目の値を、", Option::InfoDataColumnNumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(optionControlName(c.check));
        auto *sentence = control<QCheckBox>(c.check);
        auto *list = control<QComboBox>(c.list);
        const QString caption = sentence->text();
        ASSERT_TRUE(caption.startsWith(QString::fromUtf8(c.before)));
        // The gap runs from the end of the words before it to the start of the words after it. The
        // words 整理券番号を、 are 7 characters long, so if the next words began at index 20, the gap
        // would be the 13 characters from index 7.
        const QString gap = caption.mid(QString::fromUtf8(c.before).size(),
                                        caption.indexOf(QString::fromUtf8(c.after)) - QString::fromUtf8(c.before).size());
        EXPECT_TRUE(gap.contains(QChar(0x3000)) && gap.contains(u' ')) << "ideographic and plain blanks";
        EXPECT_TRUE(gap.trimmed().remove(QChar(0x3000)).isEmpty());
        // The list lies on the sentence's row, after the words before the gap.
        const QFontMetrics metrics(sentence->font());
        EXPECT_EQ(list->y(), sentence->y());
        EXPECT_GT(list->x(), sentence->x() + metrics.horizontalAdvance(QString::fromUtf8(c.before)));
        EXPECT_LT(list->geometry().right(),
                  sentence->x() + sentence->width() - metrics.horizontalAdvance(QString::fromUtf8(c.after)));
    }
}

TEST_F(OptionDialogTest, ListsHoldTheirFixedEntries)
{
    // position is the index selected at the start; -1 means that no entry is selected, which holds
    // for ChimeiFont alone.
    struct Case { Option list; int count; const char *first; const char *last; int position; };
    const Case cases[] = {
        {Option::InfoStopOrderCell, 60, "1", "60", 0},
        {Option::InfoTicketNumberCell, 60, "1", "60", 0},
        {Option::InfoRouteNumberCell, 60, "1", "60", 0},
        {Option::InfoDataColumnCell, 60, "1", "60", 0},
        {Option::InfoDataColumnNumber, 150, "1", "150", 0},
        {Option::StepSoundColumn, 150, "1", "150", 0},
        {Option::ChimeiFont, 5, "ゴシック体", "英数字はゴシック、それ以外は明朝", -1},
        {Option::NumberingStyle, 12, "1,2,3... 60 （既定の表示）", "(無地)、2,3... 60", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(optionControlName(c.list));
        auto *list = control<QComboBox>(c.list);
        ASSERT_EQ(list->count(), c.count);
        EXPECT_EQ(list->itemText(0), QString::fromUtf8(c.first));
        EXPECT_EQ(list->itemText(c.count - 1), QString::fromUtf8(c.last));
        EXPECT_EQ(list->currentIndex(), c.position);
    }
}

TEST_F(OptionDialogTest, NumberingStylesReadAsTheirPrefixAndLastNumber)
{
    const char *const styles[] = {
        "1,2,3... 60 （既定の表示）", "0,1,2... 59", "「なし」、1,2... 59", "「なし」、2,3... 60",
        "「無券」、1,2... 59", "「無券」、2,3... 60", "「券なし」、1,2... 59", "「券なし」、2,3... 60",
        "「券無し」、1,2... 59", "「券無し」、2,3... 60", "(無地)、1,2... 59", "(無地)、2,3... 60",
    };
    auto *list = control<QComboBox>(Option::NumberingStyle);
    // AddComboItem() runs here on lists that are filled already. It has to leave 12 entries, not
    // 24, with the texts unchanged.
    dialog->AddComboItem();
    ASSERT_EQ(list->count(), 12) << "filling again does not add twice";
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(list->itemText(i), QString::fromUtf8(styles[i])) << i;
}

TEST_F(OptionDialogTest, PreviewCellShows123InTheDigitColoursAndIgnoresDoubleClicks)
{
    page(2);
    M_Degit *cell = dialog->M_Degit1();
    EXPECT_EQ(cell->objectName(), QStringLiteral("M_Degit1"));
    EXPECT_EQ(cell->DegitSize(), 0);
    EXPECT_EQ(cell->Value().toInt(), 123);
    EXPECT_EQ(cell->BackColor(), 0x808080u);
    EXPECT_EQ(cell->BaseForeColor(), 0x969696u);
    EXPECT_EQ(cell->DegitForeColor(), 0x72D2F8u);

    QWidget *opened = nullptr;
    // A settings dialog opened by the double click could run its own event loop and keep
    // mouseDClick() from returning. The timer would fire inside that loop, note the modal widget
    // and close it, so the test fails instead of hanging. The option dialog itself is spared.
    QTimer::singleShot(200, [&] {
        opened = QApplication::activeModalWidget();
        if (opened && opened != dialog.get())
            opened->close();
    });
    QTest::mouseDClick(cell, Qt::LeftButton);
    // Waits longer than the timer's 200 ms, so its lambda has run before opened is judged and
    // before the locals it refers to go away.
    QTest::qWait(300);
    EXPECT_TRUE(opened == nullptr || opened == dialog.get()) << "no settings dialog for the preview";
    EXPECT_EQ(cell->Value().toInt(), 123);
}

TEST_F(OptionDialogTest, PathBoxesHaveTheirDotsButtonAtTheirRightEnd)
{
    const Option paths[] = {Option::FareFolder, Option::TapeFolder, Option::PanelFileOff, Option::PanelFileOn1,
                            Option::PanelFileOn2, Option::RouteSetSound, Option::ResetSound, Option::StepSound,
                            Option::StepSound1, Option::StepSound2, Option::StepSound3, Option::TapeSound,
                            Option::TapeSound1, Option::TapeSound2, Option::TapeSound3};
    for (Option path : paths) {
        SCOPED_TRACE(optionControlName(path));
        auto *box = control<QLineEdit>(path);
        QPushButton *dots = nullptr;
        for (QPushButton *b : box->parentWidget()->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            if (b->text() == QStringLiteral("...") && b->y() == box->y())
                dots = b;
        ASSERT_NE(dots, nullptr);
        EXPECT_GT(dots->x(), box->geometry().right());
        // right() is the last pixel inside the box, so a button that touches it is at distance 1,
        // and the limit of 4 allows 3 empty pixels between them.
        EXPECT_LE(dots->x() - box->geometry().right(), 4);
        // In a group 300 pixels wide the button may end at pixel 296 at most, which leaves 3
        // pixels before the edge.
        EXPECT_LE(dots->geometry().right(), box->parentWidget()->width() - 4) << "inside its group";
    }
}

} // namespace

namespace {

double luminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// What inkOf() finds in a caption's pixels. The starting values stand for a caption that left no
// mark, as the face against itself has contrast 1.
struct CaptionInk
{
    double contrast = 1.0; // of its darkest pixel against the face
    bool etched = false;   // white shadow pixels beside the strokes
};

// How a caption looks on screen: the part of the widget's picture that the
// caption fills, against the dialog's grey face.
CaptionInk inkOf(QWidget *widget, const QRect &area)
{
    const QImage picture = widget->grab().toImage();
    const double face = luminance(QColor(0xC0, 0xC0, 0xC0));
    CaptionInk ink;
    for (int y = area.top(); y <= area.bottom() && y < picture.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The darkest pixel wins, and white shadow pixels give less than 1, so they never
            // raise the contrast. With the face at 0.527, a grey of 0x69 comes to about 3.02 and
            // passes the limit of 3 used below, while 0x80 gives only about 2.2.
            ink.contrast = std::max(ink.contrast, (face + 0.05) / (luminance(c) + 0.05));
            ink.etched = ink.etched || (c.red() > 0xF0 && c.green() > 0xF0 && c.blue() > 0xF0);
        }
    return ink;
}

QRect captionArea(QCheckBox *box)
{
    // The style is asked where the caption lies, so that the dark and white pixels of the check
    // box's indicator are not measured as ink.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
}

} // namespace

// The controls that start disabled must still be read: greyed as the classic
// look draws them, dark grey with a white etched shadow, at least 3 : 1.
TEST_F(OptionDialogTest, DisabledCaptionsCanBeRead)
{
    QList<std::pair<QString, CaptionInk>> inks;
    auto look = [&inks](const QString &name, QWidget *widget, const QRect &area) {
        // A fatal check inside a lambda leaves only the lambda: an enabled widget is reported and
        // not added to inks, and the test goes on with the next one.
        ASSERT_FALSE(widget->isEnabled()) << name.toStdString();
        inks.append({name, inkOf(widget, area)});
    };
    page(1);
    QGroupBox *frame3 = dialog->panelPage()->Frame3();
    look(frame3->title(), frame3, QRect(0, 0, frame3->fontMetrics().horizontalAdvance(frame3->title()) + 12, 16));
    for (QLabel *label : frame3->findChildren<QLabel *>())
        look(label->text(), label, label->rect());
    for (QCheckBox *box : frame3->findChildren<QCheckBox *>())
        look(box->text(), box, captionArea(box));
    page(2);
    auto *fromZero = control<QCheckBox>(Option::InfoStopOrderFromZero);
    look(fromZero->text(), fromZero, captionArea(fromZero));
    // Guards the loop below, which would pass while checking little or nothing if too few captions
    // had been collected.
    ASSERT_GE(inks.size(), 7) << "heading, OFF/ON1/ON2, numbering, note, zero pad, 0から数える";

    for (const auto &[name, ink] : inks) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_GE(ink.contrast, 3.0);
        EXPECT_TRUE(ink.etched);
    }
}

// The row of the line a group draws under its heading, as seen on screen:
// the first row, from the top, that is drawn darker than the face near the
// group's right end (where no control stands).
int topLineOf(QGroupBox *group)
{
    const QImage picture = group->grab().toImage();
    // Dark means a grey value under 180, which is 12 below the face's 192, so slight differences
    // in shade are not taken for a line.
    auto dark = [&picture](int x, int y) { return qGray(picture.pixel(x, y)) < 0xC0 - 12; };
    // Two points, 6 and 12 pixels in from the right, must be dark in the same row, so a single
    // stray pixel or a thin upright stroke is not taken for the line.
    for (int y = 0; y < picture.height(); ++y)
        if (dark(picture.width() - 6, y) && dark(picture.width() - 12, y))
            return y;
    return -1;
}

// No frame's line runs through a control: whatever stands in a group
// begins below the line that the group draws under its heading.
TEST_F(OptionDialogTest, ControlsInAGroupStandBelowItsTopLine)
{
    // Counts the groups really measured, so that the test cannot pass because they were all hidden
    // and skipped.
    int groups = 0;
    page(1);
    tick(control<QRadioButton>(Option::PanelsOneByOne)); // shows the three picture groups
    for (int p = 0; p < frmOption::PageCount; ++p) {
        page(p);
        for (QGroupBox *group : dialog->Frame1(p)->findChildren<QGroupBox *>()) {
            if (!group->isVisible())
                continue;
            const int line = topLineOf(group);
            ASSERT_GE(line, 0) << group->title().toStdString();
            ++groups;
            for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (child->isHidden())
                    continue;
                // y() counts from the group's top, as the rows of its grabbed picture do, so the
                // two compare directly. A line at row 8 requires the child to begin at row 9 or
                // lower.
                EXPECT_GT(child->y(), line)
                    << group->title().toStdString() << ": " << child->metaObject()->className() << " "
                    << child->property("text").toString().toStdString();
            }
        }
    }
    EXPECT_GE(groups, 9);
}
