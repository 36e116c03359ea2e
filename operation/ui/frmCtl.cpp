/*
 * Builds the operating panel and ties its controls to the rest of the program. Entry, reset and
 * stepping go to the OperationDriver, which acts through the PanelHost; the sliders and backlight
 * buttons work on the board directly, the tape buttons on the owner's tape. Two entry frames lie
 * on the same spot, and their stacking order decides which one is in use, for the focus as well as
 * for the keys. GetCtrlDataInfo and SetCtrlDataInfo carry the panel's settings and place out and
 * in, and closing asks first, then ends through the owner.
 */
#include "operation/ui/frmCtl.h"

#include "board/ui/Backlight.h"
#include "platform/ui/ColorRef.h"
#include "board/ui/Form1.h"
#include "operation/ui/AutoRunWindow.h"
#include "operation/ui/ColouredButton.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/PanelHost.h"
#include "operation/ui/PanelKeys.h"
#include "operation/ui/PanelOwner.h"
#include "operation/ui/PreviewBox.h"
#include "platform/AppInfo.h"
#include "platform/ScreenPlacement.h"
#include "platform/SystemWakeTimer.h"
#include "platform/ui/Dlg110.h"
#include "platform/ui/PanelLook.h"
#include "platform/ui/WindowPlace.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <tuple>

using PanelLook::Face;
using PanelLook::rectFromTwips;

namespace {

// Colours are written with blue in the high byte, then green, then red: 0x0000FFFF has full green
// and red and no blue, which makes yellow. colorFromRef turns such a value into a QColor.
constexpr std::uint32_t kYellow = 0x0000FFFF;
constexpr std::uint32_t kKeyGrey = 0x00E0E0E0;
constexpr std::uint32_t kEntryText = 0x000080FF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;

void place(QWidget *widget, const QRect &rect)
{
    widget->setGeometry(rect);
}

QLabel *label(QWidget *parent, const QString &text, const QRect &rect, Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    place(l, rect);
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

QFrame *blackFrame(QWidget *parent, const QRect &rect)
{
    auto *frame = new QFrame(parent);
    place(frame, rect);
    // Without this the palette's black would not be painted, and the divider made from such a
    // frame has to cover the list beneath it.
    frame->setAutoFillBackground(true);
    QPalette look = frame->palette();
    look.setColor(QPalette::Window, Qt::black);
    frame->setPalette(look);
    return frame;
}

QGroupBox *captionedGroup(QWidget *parent, const QString &caption, const QRect &rect, std::uint32_t text,
                          std::uint32_t background)
{
    auto *group = new QGroupBox(caption, parent);
    place(group, rect);
    // The two-argument arg fills the places in one go: %1 is the caption's text colour, %2 the
    // background of both box and caption. The caption needs that background because it sits across
    // the border line.
    group->setStyleSheet(QStringLiteral("QGroupBox { background-color: %2; border: 1px solid #a0a0a0;"
                                        " margin-top: 6px; }"
                                        "QGroupBox::title { subcontrol-origin: margin; left: 5px; padding: 0 1px;"
                                        " color: %1; background-color: %2; }")
                             .arg(PanelLook::cssColour(text), PanelLook::cssColour(background)));
    return group;
}

// A style sheet on a group gives what the group holds the application's font
// rather than the panel's; each of them is given the panel's again.
void keepPanelFont(QWidget &panel)
{
    for (QGroupBox *group : panel.findChildren<QGroupBox *>()) {
        if (group->styleSheet().isEmpty())
            continue;
        for (QWidget *child : group->findChildren<QWidget *>()) {
            // WA_SetFont marks a widget that was given a font of its own, such as the tape buttons
            // would be after a setFont; those keep theirs. The rest must exist already, so this
            // runs after the groups are filled.
            if (!child->testAttribute(Qt::WA_SetFont))
                child->setFont(panel.font());
        }
    }
}

QListWidget *digitList(QWidget *parent, const QRect &rect)
{
    auto *list = new QListWidget(parent);
    place(list, rect);
    list->setFont(PanelLook::font(Face::Gothic, 12.75));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The next list covers the right part of this one: only the digit column shows.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The items go in from 0 to 9, so an item's row is also its digit.
    for (int d = 0; d <= 9; ++d)
        list->addItem(QString::number(d));
    return list;
}

// The scroll bar steps by its value, which on these sliders grows to the
// left; an arrow, a click in the trough or a key is turned round so that the
// handle moves the way it was pushed. A drag already follows the handle.
void stepAsDrawn(QScrollBar &slider, int action)
{
    // Qt emits actionTriggered with the new slider position already set but the value not yet
    // changed. Setting the position again here therefore replaces the step: at value 100 with a
    // single step of 1, an add that proposed 101 ends at 99. Positions past an end are held at the
    // end by the slider.
    const int value = slider.value(); // the value before the step
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        slider.setSliderPosition(value - slider.singleStep());
        break;
    case QAbstractSlider::SliderSingleStepSub:
        slider.setSliderPosition(value + slider.singleStep());
        break;
    case QAbstractSlider::SliderPageStepAdd:
        slider.setSliderPosition(value - slider.pageStep());
        break;
    case QAbstractSlider::SliderPageStepSub:
        slider.setSliderPosition(value + slider.pageStep());
        break;
    case QAbstractSlider::SliderToMinimum:
        // The ends change places as well: the key for the minimum leads to the maximum.
        slider.setSliderPosition(slider.maximum());
        break;
    case QAbstractSlider::SliderToMaximum:
        slider.setSliderPosition(slider.minimum());
        break;
    default:
        break;
    }
}

QString selectedDigits(const auto &lists)
{
    // The digits are joined in list order, and a list with nothing chosen adds nothing: 1, no
    // choice and 3 give "13", not a gap. With no choice at all the result is empty.
    QString digits;
    for (QListWidget *list : lists) {
        if (!list)
            continue; // not made yet: nothing chosen in it
        const auto selected = list->selectedItems();
        if (!selected.isEmpty())
            digits += selected.first()->text();
    }
    return digits;
}

bool askToEnd(QWidget *panel)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("ルミカの終了確認"), QStringLiteral("ルミカを終了しますか？"),
                    QMessageBox::Yes | QMessageBox::No, panel);
    // Leaving the box with Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// The host stores the reference to a panel that is not built yet, and the driver takes a reference
// to the host. So the host has to come first, and neither may ask for a control before the build
// methods below have run.
frmCtl::frmCtl(Form1 &board, PanelOwner &owner, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_board(board), m_owner(owner), m_host(std::make_unique<PanelHost>(*this, board)),
      m_driver(std::make_unique<OperationDriver>(*m_host, operationState(), fareTable(), options()))
{
    setWindowTitle(QStringLiteral("集中操作盤"));
    setFont(PanelLook::font(Face::PGothic, 9));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::black);
    setPalette(look);
    setFixedSize(FoldedWidth, InnerHeight);

    // The list frame first, so that the keypad frame is in front at start.
    buildListFrame();
    buildKeypadFrame();
    buildSteppingControls();
    buildTapeGroup();
    buildBacklightFrame();
    buildScrollFrame();
    buildButtonsAndPreview();
    // The steps from here on need the finished controls: the fonts go to the children of the
    // groups, and PanelKeys::install puts tool tips on the buttons it looks up.
    keepPanelFont(*this);
    PanelKeys::install(*this);
    // The driver's eyes are often on the board, which is then the active
    // window: the buttons' tips show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Goes before updateEntryFocus, which takes the focus policy away from the controls of the
    // frame behind; the chain takes in just those that accept Tab at the time it is made.
    setTabOrderTopToBottom();
    updateEntryFocus();
}

frmCtl::~frmCtl()
{
    // The run waits on the wake timer, which goes before the children do.
    delete m_autoRunWindow;
}

void frmCtl::buildKeypadFrame()
{
    auto *frame = new EntryFrame(this);
    m_frame1[1] = frame;
    place(frame, rectFromTwips(30, -60, 1995, 2625));
    connect(frame, &EntryFrame::backgroundDoubleClicked, this, [this] { frameSwitch(1); });

    // Holds no text and only draws the box. It is made before the three fields so that it lies
    // under them.
    auto *display = label(frame, QString(), rectFromTwips(255, 165, 1545, 330), Qt::AlignLeft);
    display->setObjectName(QStringLiteral("Label9"));
    display->setFrameShape(QFrame::Box);
    display->setStyleSheet(QStringLiteral("background: transparent; border: 1px solid #808080;"));

    const QFont entryFont = PanelLook::font(Face::Gothic, 14.25);
    // Field 0 is the route number, 1 the hyphen and 2 the section; keypadKey rewrites 0 and 2 and
    // leaves the hyphen alone.
    const struct { const char *text; QRect rect; } fields[] = {
        {"", rectFromTwips(225, 180, 810, 315)},
        {"-", rectFromTwips(1125, 180, 150, 150)},
        {"", rectFromTwips(1290, 180, 465, 270)},
    };
    for (int i = 0; i < 3; ++i) {
        m_label2[i] = label(frame, QString::fromUtf8(fields[i].text), fields[i].rect, Qt::AlignRight);
        m_label2[i]->setFont(entryFont);
        if (i == 1)
            PanelLook::setColours(m_label2[i], kEntryText, kBlack);
        else
            PanelLook::setTextColour(m_label2[i], kEntryText);
    }

    const int lefts[] = {330, 810, 1290};
    const int rowTops[] = {1395, 975, 570}; // digits 1-3, 4-6, 7-9
    for (int i = 0; i <= 11; ++i) {
        // Digits 1 to 9 fill a grid from the bottom row up: key 5 has column (5 - 1) % 3 = 1 and
        // row (5 - 1) / 3 = 1, so it stands at 810, 975. Key 0 is at the bottom left, with keys 10
        // and 11 beside it at lefts[1] and lefts[2].
        QRect rect;
        if (i == 0)
            rect = rectFromTwips(330, 1815, 450, 405);
        else if (i <= 9)
            rect = rectFromTwips(lefts[(i - 1) % 3], rowTops[(i - 1) / 3], 450, 390);
        else
            rect = rectFromTwips(lefts[i - 9], 1815, 450, 390);
        const bool digit = i <= 9;
        auto *key = new ColouredButton(digit ? QString::number(i) : QString::fromUtf8(i == 10 ? "系統" : "区間"),
                                       colorFromRef(digit ? kKeyGrey : kYellow), frame);
        place(key, rect);
        key->setFont(digit ? PanelLook::font(Face::PGothic, 15.75, true) : PanelLook::font(Face::PGothic, 8.25));
        // Reached by Tab; a click leaves the focus where it was.
        key->setFocusPolicy(Qt::TabFocus);
        // The index is the key's meaning for the driver: 0 to 9 are the digits, 10 is 系統 and 11 is
        // 区間.
        connect(key, &QPushButton::clicked, this, [this, i] { keypadKey(i); });
        m_keys[i] = key;
    }

    // The reset button has the index of its frame, and entryOf uses the same index to choose where
    // the entry is read from.
    m_command1[1] = new QPushButton(QStringLiteral("リセット"), frame);
    place(m_command1[1], rectFromTwips(330, 2250, 1380, 315));
    connect(m_command1[1], &QPushButton::clicked, this, [this] { resetClicked(1); });
}

void frmCtl::buildListFrame()
{
    auto *frame = new EntryFrame(this);
    m_frame1[0] = frame;
    place(frame, rectFromTwips(30, -60, 1995, 2625));
    connect(frame, &EntryFrame::backgroundDoubleClicked, this, [this] { frameSwitch(0); });

    auto *title = label(frame, QStringLiteral("系統設定"), rectFromTwips(225, 255, 1530, 375), Qt::AlignHCenter);
    title->setFont(PanelLook::font(Face::PGothic, 14.25));
    PanelLook::setTextColour(title, kWhite);
    PanelLook::setColours(label(frame, QStringLiteral("系\u3000統"), rectFromTwips(240, 705, 705, 240), Qt::AlignHCenter),
                          kWhite, kBlack);
    PanelLook::setColours(label(frame, QStringLiteral("区間"), rectFromTwips(1425, 705, 360, 240), Qt::AlignLeft),
                          kWhite, kBlack);
    // Kept in a member because makeDigitLists later has to slide the route lists under it.
    m_listDivider = blackFrame(frame, rectFromTwips(1065, 825, 165, 465));
    m_listDivider->setObjectName(QStringLiteral("Picture1"));

    m_command1[0] = new QPushButton(QStringLiteral("リセット"), frame);
    place(m_command1[0], rectFromTwips(105, 1455, 1845, 315));
    connect(m_command1[0], &QPushButton::clicked, this, [this] { resetClicked(0); });
}

// The eight lists of digits are the most of the panel to make, and the frame
// starts behind the keypad: they are made when it first comes to the front.
void frmCtl::makeDigitLists()
{
    // The first list stands for all eight: they are made together, once, and later calls return
    // here.
    if (m_list2[0])
        return;
    QWidget *frame = m_frame1[0];
    const int routeLefts[] = {90, 285, 480, 675, 870};
    for (int i = 0; i < 5; ++i) {
        // The lists are 195 twips apart but 465 wide, so they overlap. Each stackUnder puts a list
        // just below the divider and thus above the lists made before it, which leaves the digit
        // column of every list visible.
        m_list2[i] = digitList(frame, rectFromTwips(routeLefts[i], 915, 465, 315));
        // The black divider covers the right part of the last route list.
        m_list2[i]->stackUnder(m_listDivider);
        m_list2[i]->installEventFilter(this);
        // One sound per click, also on the digit already selected.
        connect(m_list2[i], &QListWidget::clicked, this, [this] { m_driver->routeListClicked(); });
    }
    const int sectionLefts[] = {1230, 1470, 1710};
    for (int i = 0; i < 3; ++i) {
        m_list3[i] = digitList(frame, rectFromTwips(sectionLefts[i], 915, 225, 315));
        m_list3[i]->installEventFilter(this);
        connect(m_list3[i], &QListWidget::clicked, this, [this] { m_driver->sectionListClicked(); });
    }
    // Children added to a window that is already on screen stay hidden until they are shown
    // explicitly.
    for (QListWidget *list : m_list2)
        list->show();
    for (QListWidget *list : m_list3)
        list->show();
    // The new lists have to join the Tab chain, and their focus policy has to follow the frame
    // that is in front at this moment.
    setTabOrderTopToBottom();
    updateEntryFocus();
}

QListWidget *frmCtl::List2(int i)
{
    // Asking for a list makes the lists if need be, so a caller gets one even before the list
    // frame has come to the front.
    makeDigitLists();
    return m_list2.at(i);
}

QListWidget *frmCtl::List3(int i)
{
    makeDigitLists();
    return m_list3.at(i);
}

void frmCtl::buildSteppingControls()
{
    m_check1 = new QPushButton(QStringLiteral("表示消去"), this);
    m_check1->setCheckable(true);
    place(m_check1, rectFromTwips(2130, 75, 1275, 375));
    // This button and the two stepping buttons below stay disabled until
    // PanelHost::setSteppingEnabled releases them.
    m_check1->setEnabled(false);
    connect(m_check1, &QPushButton::toggled, this, [this](bool on) { m_driver->setDisplayCleared(on); });

    const char *captions[] = {"データ戻し", "データ送り"};
    const QRect rects[] = {rectFromTwips(2070, 495, 645, 750), rectFromTwips(2730, 495, 690, 750)};
    // Index 0 steps back and 1 forward; the same number goes on to the driver.
    for (int i = 0; i <= 1; ++i) {
        m_command2[i] = new ColouredButton(QString::fromUtf8(captions[i]), colorFromRef(kYellow), this);
        place(m_command2[i], rects[i]);
        m_command2[i]->setEnabled(false);
        connect(m_command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
}

void frmCtl::buildTapeGroup()
{
    m_grpMTape = captionedGroup(this, QStringLiteral("音合使用不可"), rectFromTwips(2085, 1260, 1290, 1275), kYellow,
                                0x00969696);
    // The order of these rows must match that of the clicks table below, as both are read with the
    // same index.
    const struct { const char *name; const char *text; QRect rect; bool coloured; } buttons[] = {
        {"cmdTapeBack", "戻し", rectFromTwips(75, 225, 585, 690), true},
        {"cmdTapeNext", "送り", rectFromTwips(660, 225, 570, 690), true},
        {"cmdTapeStop", "■", rectFromTwips(75, 930, 585, 300), false},
        {"cmdTapeSet", "調整", rectFromTwips(660, 930, 570, 300), false},
    };
    for (int i = 0; i < 4; ++i) {
        const QString text = QString::fromUtf8(buttons[i].text);
        m_tapeButtons[i] = buttons[i].coloured ? new ColouredButton(text, colorFromRef(0x0000C000), m_grpMTape)
                                               : new QPushButton(text, m_grpMTape);
        m_tapeButtons[i]->setObjectName(QLatin1String(buttons[i].name));
        place(m_tapeButtons[i], buttons[i].rect);
        m_tapeButtons[i]->setEnabled(false);
    }
    using Click = void (mdlM_Tape::*)();
    const Click clicks[] = {&mdlM_Tape::cmdTapeBack_Click, &mdlM_Tape::cmdTapeNext_Click,
                            &mdlM_Tape::cmdTapeStop_Click, &mdlM_Tape::cmdTapeSet_Click};
    // The tape is asked for at the click, not here; the lambda holds just the method to call on
    // it.
    for (int i = 0; i < 4; ++i)
        connect(m_tapeButtons[i], &QPushButton::clicked, this, [this, click = clicks[i]] { (m_owner.tape().*click)(); });
    // The group is disabled on top of its buttons, so enabling one of the two does not yet let a
    // click through.
    m_grpMTape->setEnabled(false);
}

void frmCtl::buildBacklightFrame()
{
    m_frame2 = captionedGroup(this, QStringLiteral("バックライト"), rectFromTwips(3465, 60, 1695, 720), kWhite, kBlack);
    const struct { const char *text; int left; std::uint32_t colour; } modes[] = {
        {"OFF", 75, 0x00000000}, {"ON1", 615, 0x000000FF}, {"ON2", 1140, 0x00FF0000}};
    for (int i = 0; i < 3; ++i) {
        m_option4[i] = new QPushButton(QLatin1String(modes[i].text), m_frame2);
        m_option4[i]->setCheckable(true);
        place(m_option4[i], rectFromTwips(modes[i].left, 330, 510, 330));
        PanelLook::setButtonTextColour(m_option4[i], modes[i].colour);
        // One of the three is chosen, kept so by hand rather than by a button
        // group: Tab skips the unchosen buttons of a group, and each must be
        // reachable.
        connect(m_option4[i], &QPushButton::clicked, this, [this, i] {
            // Clicking a checkable button flips it, so a click on the mode already chosen would
            // leave none checked. Showing the board's mode again afterwards puts that right even
            // when the board has nothing to change.
            Option4_Click(m_board, i);
            showBacklightChosen(m_board.backlight());
        });
    }
    m_option4[0]->setChecked(true);
    // Brings the buttons into line when the backlight is changed from elsewhere than this panel.
    connect(&m_board, &Form1::backlightChanged, this, &frmCtl::showBacklightChosen);
}

void frmCtl::showBacklightChosen(int index)
{
    // setChecked does not emit clicked, so showing the mode does not set it again. An index
    // outside 0 to 2 leaves all three unchecked.
    for (int i = 0; i < 3; ++i)
        m_option4[i]->setChecked(i == index);
}

void frmCtl::buildScrollFrame()
{
    m_frame6 = blackFrame(this, rectFromTwips(3450, 780, 1725, 1410));
    m_frame6->setObjectName(QStringLiteral("Frame6"));
    // left and right are the values at the slider's two ends: the speed runs from 2000 on the left
    // to 1 on the right, the interval from 3000 to 0. Being the smaller one, right serves as the
    // minimum and as the starting value.
    const struct { const char *caption; QRect captionRect; QRect valueRect; QRect sliderRect; int left; int right; } sliders[] = {
        {"ｽｸﾛｰﾙ速度", rectFromTwips(60, 150, 975, 210), rectFromTwips(1050, 135, 570, 240),
         rectFromTwips(120, 405, 1440, 180), 2000, 1},
        {"ｽｸﾛｰﾙ間隔", rectFromTwips(60, 645, 960, 210), rectFromTwips(1050, 615, 570, 240),
         rectFromTwips(135, 900, 1410, 180), 3000, 0},
    };
    for (int i = 0; i <= 1; ++i) {
        PanelLook::setTextColour(label(m_frame6, QString::fromUtf8(sliders[i].caption), sliders[i].captionRect,
                                       Qt::AlignHCenter),
                                 kWhite);
        m_label1[i] = label(m_frame6, QString::number(sliders[i].right), sliders[i].valueRect, Qt::AlignRight);
        m_label1[i]->setStyleSheet(QStringLiteral("color: %1; background-color: black; border: 1px solid #808080;")
                                       .arg(PanelLook::cssColour(0x0080C0FF)));
        // The value grows to the left: the right end is the small one.
        auto *slider = new QScrollBar(Qt::Horizontal, m_frame6);
        place(slider, sliders[i].sliderRect);
        slider->setRange(sliders[i].right, sliders[i].left);
        slider->setInvertedAppearance(true);
        // stepAsDrawn turns every step round, the keys' included.
        slider->setInvertedControls(false);
        slider->setValue(sliders[i].right);
        // A drag reports its value when the handle is let go, not on every pixel.
        slider->setTracking(false);
        connect(slider, &QScrollBar::actionTriggered, slider, [slider](int action) { stepAsDrawn(*slider, action); });
        // Connected after the starting value is set: sliderChanged reads both sliders, and in the
        // first round of this loop the second one is not made yet.
        connect(slider, &QScrollBar::valueChanged, this, [this, i] { sliderChanged(i); });
        m_hscroll1[i] = slider;
    }
    // No slot hangs on this box; PanelHost::lateNightFare reads its state when a fare asks for it.
    m_check2 = new QCheckBox(QStringLiteral("深夜料金"), m_frame6);
    place(m_check2, rectFromTwips(105, 1125, 1515, 270));
    m_check2->setAutoFillBackground(true);
    PanelLook::setColours(m_check2, 0x00C0FFFF, 0x00800000);
}

void frmCtl::buildButtonsAndPreview()
{
    m_command4 = new QPushButton(QStringLiteral("設定..."), this);
    place(m_command4, rectFromTwips(3450, 2250, 840, 300));
    connect(m_command4, &QPushButton::clicked, this, &frmCtl::settingsClicked);
    m_command8 = new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), this);
    place(m_command8, rectFromTwips(4290, 2250, 870, 300));
    connect(m_command8, &QPushButton::clicked, this, &frmCtl::versionClicked);

    m_check4 = new QPushButton(QStringLiteral(">>"), this);
    m_check4->setCheckable(true);
    place(m_check4, rectFromTwips(4935, 45, 330, 300));
    m_check4->setToolTip(QStringLiteral("整理券プレビューを開きます"));
    // toggled rather than clicked, so that setting the button in SetCtrlDataInfo opens or folds
    // the preview too.
    connect(m_check4, &QPushButton::toggled, this, &frmCtl::previewToggled);

    PanelLook::setTextColour(label(this, QStringLiteral("整理券プレビュー"), rectFromTwips(5370, 135, 1350, 225),
                                   Qt::AlignLeft),
                             kWhite);
    m_preview = new PreviewBox(this);
    // Down to the company list and across to the open panel's right margin.
    m_preview->setArea(rectFromTwips(5415, 390, 8910 - 5415, 2160 - 390));
    m_combo1 = new QComboBox(this);
    place(m_combo1, rectFromTwips(5430, 2160, 3000, 300));
    m_combo1->setFocusPolicy(Qt::NoFocus); // the preview starts folded

    // Starts empty, and contextMenuEvent shows nothing until actions have been added to it.
    m_panelMenu = new QMenu(this);
    m_mnuHide = new QMenu(QStringLiteral("MnuHide"), this);
    m_mnuHide->addAction(QStringLiteral("コピー(&C)"), this, &frmCtl::copyPreview);
    connect(m_preview, &PreviewBox::rightButtonPressed, m_mnuHide, [this](const QPoint &at) { m_mnuHide->popup(at); });
}

void frmCtl::Form_Load()
{
    m_board.setWindowTitle(QStringLiteral("ルミカ - 型番:") + exeBaseName());
    // The mask bounds the mouse as well as the drawing: a click on a key's cut-off corner does not
    // press it.
    for (QPushButton *key : m_keys)
        key->setMask(PanelLook::keypadKeyRegion());
    m_owner.tape().CreateSpeech();
}

bool frmCtl::speechAvailable() const
{
    return m_owner.tape().SpeechAvailable();
}

TapeHost &frmCtl::tapeHost() const
{
    return *m_host;
}

QString frmCtl::shownChimei() const
{
    return m_host->shownChimei();
}

void frmCtl::contextMenuEvent(QContextMenuEvent *event)
{
    // The ticket preview has a menu of its own.
    const QWidget *under = childAt(event->pos());
    // childAt gives the innermost widget, or null on the bare panel, so both the preview itself
    // and anything inside it are checked.
    if (m_panelMenu->isEmpty() || (under && (under == m_preview || m_preview->isAncestorOf(under))))
        return;
    m_panelMenu->popup(event->globalPos());
}

AutoRunWindow *frmCtl::autoRunWindow()
{
    if (!m_autoRunWindow) {
        // A wake timer that is already set is used as it is; otherwise the system's is made and
        // owned here. The window gets a reference to it, so the timer must outlive the window.
        if (!m_wakeTimer) {
            m_systemWakeTimer = std::make_unique<SystemWakeTimer>();
            m_wakeTimer = m_systemWakeTimer.get();
        }
        m_autoRunWindow = new AutoRunWindow(*this, m_board, *m_wakeTimer);
    }
    return m_autoRunWindow;
}

void frmCtl::DispData(std::int16_t nIndex)
{
    m_driver->DispData(nIndex);
}

void frmCtl::Command2_Click(int index)
{
    // Both the stepping buttons and PanelHost::stepFareData come through here, so a step asked for
    // by the announcement group takes the same path as a click.
    m_driver->step(index);
}

void frmCtl::keypadKey(int index)
{
    // The driver keeps what has been typed; the labels are merely copied from it after each key.
    // Both are refreshed, so it does not matter which field the key changed.
    m_driver->keypadKey(index);
    m_label2[0]->setText(m_driver->keypad().routeField());
    m_label2[2]->setText(m_driver->keypad().sectionField());
}

RouteEntryText frmCtl::entryOf(int index) const
{
    // Index 0 reads the digit lists, anything else the keypad. The lists are read through the
    // members and not through List2 and List3, so asking for an entry does not create them; before
    // they exist both texts are empty.
    if (index != 0)
        return {m_driver->keypad().routeField(), m_driver->keypad().sectionField()};
    return {selectedDigits(m_list2), selectedDigits(m_list3)};
}

void frmCtl::resetClicked(int index)
{
    // Cleared first, so that whoever asks lastResetLoaded while the reset is running does not get
    // the result of the one before.
    m_lastResetLoaded = false;
    m_lastResetLoaded = m_driver->reset(entryOf(index));
}

void frmCtl::frameSwitch(int index)
{
    // index names the frame that goes to the back: 0 sends the lists behind and shows the keypad,
    // 1 the reverse. Other values change nothing.
    if (index != 0 && index != 1)
        return;
    operationState().EntryFrameMode = static_cast<std::int16_t>(index);
    // Sending the keypad back uncovers the lists, so they have to exist by then.
    if (index == 1)
        makeDigitLists();
    // lower changes the stacking order, which updateEntryFocus reads through shownEntryFrameMode;
    // the two must stay in this order.
    m_frame1[index]->lower();
    updateEntryFocus();
}

// Tab goes down each column of the panel in turn: the entry frame, the
// stepping column, the right-hand column, then the preview area.
void frmCtl::setTabOrderTopToBottom()
{
    // The panel's own controls only: a window of its own (the automatic
    // run's) keeps its own chain.
    QList<QWidget *> chain;
    for (QWidget *widget : findChildren<QWidget *>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->window() == this)
            chain.append(widget);
    }
    // The limits are left edges in twips, measured on the panel and not within a group: a stepping
    // button at 2070 falls in column 1, the scroll frame at 3450 in column 2 and the company list
    // at 5430 in column 3.
    const auto column = [this](const QWidget *widget) {
        const int x = widget->mapTo(this, QPoint(0, 0)).x();
        return x < PanelLook::pixels(2060) ? 0 : x < PanelLook::pixels(3440) ? 1 : x < PanelLook::pixels(5360) ? 2 : 3;
    };
    // Sorted by column, then from top to bottom, then from left to right; controls on the same
    // spot keep the order they were found in.
    std::stable_sort(chain.begin(), chain.end(), [&](const QWidget *a, const QWidget *b) {
        const QPoint atA = a->mapTo(this, QPoint(0, 0)), atB = b->mapTo(this, QPoint(0, 0));
        return std::tuple(column(a), atA.y(), atA.x()) < std::tuple(column(b), atB.y(), atB.x());
    });
    // setTabOrder links two neighbours at a time, so it has to run from the start of the chain to
    // its end.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

// Only the entry frame in front takes the focus: Tab never lands on a
// control hidden behind it.
void frmCtl::updateEntryFocus()
{
    // The mode counts the other way round from the frames: mode 1 has frame 0, the lists, in
    // front.
    const int front = shownEntryFrameMode() == 1 ? 0 : 1;
    for (int f = 0; f <= 1; ++f) {
        for (QWidget *widget : m_frame1[f]->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QListWidget *>(widget))
                continue;
            const bool key = std::find(m_keys.begin(), m_keys.end(), widget) != m_keys.end();
            // Behind, a control takes no focus. In front, the keypad's keys accept Tab but not a
            // click, while the reset button and the lists accept both.
            widget->setFocusPolicy(f != front ? Qt::NoFocus : key ? Qt::TabFocus : Qt::StrongFocus);
            // If the focus sits in the frame that has gone behind, it moves to the reset button of
            // the one in front, as taking the policy away does not move it.
            if (f != front && widget->hasFocus())
                m_command1[front]->setFocus(Qt::TabFocusReason);
        }
    }
}

int frmCtl::shownEntryFrameMode() const
{
    // Qt keeps sibling widgets in stacking order, the lowest first. If the keypad frame comes
    // before the list frame it lies behind it, which is mode 1. This tells what is really in
    // front, whatever the stored mode says.
    return children().indexOf(m_frame1[1]) < children().indexOf(m_frame1[0]) ? 1 : 0;
}

void frmCtl::sliderChanged(int index)
{
    m_label1[index]->setText(QString::number(m_hscroll1[index]->value()));
    // Both values are sent whichever slider moved. The speed ends at 2000 and so fits into 16
    // bits.
    m_board.ChimeiCtl()->setSpeed(static_cast<std::int16_t>(m_hscroll1[0]->value()));
    m_board.ChimeiCtl()->setScrollStartWait(m_hscroll1[1]->value());
}

bool frmCtl::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QListWidget *>(watched);
    // An item view that gets the focus with no current item makes one current by itself. Holding
    // the event back keeps an untouched list without one; since the list then does not see the
    // event, its redraw is asked for here. A list that has a current item gets the event as usual.
    if (list && event->type() == QEvent::FocusIn && !list->currentIndex().isValid()) {
        list->viewport()->update();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmCtl::previewToggled(bool open)
{
    // Must come before the size changes, because placeForPreview works out the growth from the
    // present width.
    placeForPreview(open);
    setFixedSize(open ? OpenWidth : FoldedWidth, InnerHeight);
    // Folded away, the company list takes no focus either.
    m_combo1->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    m_check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    m_check4->setToolTip(open ? QStringLiteral("整理券プレビューを隠します") : QStringLiteral("整理券プレビューを開きます"));
}

// Opened at the right edge of the screen (the panel's first place), the
// panel grows to the left, so the preview shows; folded again, it gives the
// room back where it took it.
void frmCtl::placeForPreview(bool open)
{
    // A panel that is not on screen, as when its settings are put in before it is shown, is
    // resized without being moved.
    if (!isVisible() || !screen())
        return;
    if (!open) {
        // The panel goes back only if it still stands where the opening put it; once the user has
        // moved it, it stays there.
        if (m_movedForPreview != 0 && pos() == m_placedForPreview)
            move(pos() + QPoint(m_movedForPreview, 0));
        m_movedForPreview = 0;
        return;
    }
    QRect grown = frameGeometry();
    grown.setWidth(grown.width() + OpenWidth - width());
    // Holds how far the panel has to go left, 0 when it fits as it is. If it stands at x = 1500
    // and grownLeft answers 1320, this is 180: the panel moves 180 pixels left now and the same
    // 180 right when folded.
    m_movedForPreview = grown.x() - ScreenPlacement::grownLeft(grown, screen()->availableGeometry());
    if (m_movedForPreview == 0)
        return;
    m_placedForPreview = pos() - QPoint(m_movedForPreview, 0);
    move(m_placedForPreview);
}

void frmCtl::settingsClicked()
{
    // Both windows are disabled for as long as showOptions runs, which returns when the dialog is
    // closed; they must be enabled again before the name is redrawn for use.
    m_board.setEnabled(false);
    setEnabled(false);
    m_owner.showOptions();
    m_board.setEnabled(true);
    setEnabled(true);
    // A preview turned off shows no ticket of its own days.
    if (options().check(Option::UseSeiriPrev) == 0)
        m_preview->clear();
    // Draws the current name anew in the colours and face now chosen.
    m_host->setChimei(QString());
    // CurrentRow counts from 0 and the table from 1. Each of the two calls emits chimeiShown, so a
    // receiver sees an empty name first and then the stop's.
    m_host->setChimei(fareTable()(operationState().CurrentRow + 1).StopName);
}

QString frmCtl::versionText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("型番：") + exeBaseName() + crlf + QStringLiteral("バージョン：") +
           QStringLiteral("%1.%2.%3").arg(LUMICA_VERSION_MAJOR).arg(LUMICA_VERSION_MINOR).arg(LUMICA_VERSION_PATCH) +
           crlf;
}

void frmCtl::versionClicked()
{
    m_board.setEnabled(false);
    Call_dlg110(this, 1, versionText());
    m_board.setEnabled(true);
}

void frmCtl::copyPreview()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_preview->image());
}

CtrlDataInfo frmCtl::GetCtrlDataInfo() const
{
    // The switches are written as 0 or 1, the two values SetCtrlDataInfo accepts, and the window's
    // place is turned from pixels into twips, which that method turns back.
    CtrlDataInfo info;
    info.entryFrameMode = operationState().EntryFrameMode;
    info.scrollSpeed = m_hscroll1[0]->value();
    info.scrollInterval = m_hscroll1[1]->value();
    info.lateNight = m_check2->isChecked() ? 1 : 0;
    info.previewOpen = m_check4->isChecked() ? 1 : 0;
    const QPoint at = WindowPlace::of(*this);
    info.left = Twips::fromPixels(at.x());
    info.top = Twips::fromPixels(at.y());
    return info;
}

std::optional<SystemError> frmCtl::SetCtrlDataInfo(const CtrlDataInfo &info)
{
    // The values are applied one after another and the first bad one ends the method, so whatever
    // came before it, starting with the window's place, stays applied. An empty result means that
    // everything was taken.
    WindowPlace::put(*this, QPoint(Twips::toPixels(info.left), Twips::toPixels(info.top)));
    for (int i = 0; i <= 1; ++i) {
        // The sliders hold 16-bit values: a wider one overflows, one outside
        // the slider's ends is refused.
        const std::int32_t stored = i == 0 ? info.scrollSpeed : info.scrollInterval;
        // For the speed, 40000 is above 32767 and reports Overflow, while 2500 fits into 16 bits
        // but lies beyond the slider's 2000 and reports InvalidPropertyValue. As an interval 2500
        // is accepted, since that slider goes up to 3000.
        if (stored < std::numeric_limits<std::int16_t>::min() || stored > std::numeric_limits<std::int16_t>::max())
            return SystemError{SystemError::Overflow};
        if (stored < m_hscroll1[i]->minimum() || stored > m_hscroll1[i]->maximum())
            return SystemError{SystemError::InvalidPropertyValue};
        // A value that differs from the present one reaches the label and the board through
        // sliderChanged.
        m_hscroll1[i]->setValue(stored);
    }
    operationState().EntryFrameMode = info.entryFrameMode;
    const auto isSwitchValue = [](std::int16_t v) { return v == 0 || v == 1; };
    if (!isSwitchValue(info.previewOpen))
        return SystemError{SystemError::InvalidPropertyValue};
    // A change here runs previewToggled, which sets the panel's width and the button's text.
    m_check4->setChecked(info.previewOpen == 1);
    if (!isSwitchValue(info.lateNight))
        return SystemError{SystemError::InvalidPropertyValue};
    m_check2->setChecked(info.lateNight == 1);
    // Brings the stacking of the frames, the digit lists and the focus into line with the mode.
    frameSwitch(info.entryFrameMode);
    return std::nullopt;
}

void frmCtl::setClock(Clock &clock)
{
    // The host keeps a pointer to the clock, which must therefore live as long as the panel uses
    // it.
    m_host->setClock(clock);
}

void frmCtl::setExitQuestion(std::function<bool()> question)
{
    // An empty function brings back the panel's own message box, as closeEvent tests for one.
    m_exitQuestion = std::move(question);
}

void frmCtl::closeEvent(QCloseEvent *event)
{
    // A refusal ignores the event, which keeps the window open and leaves the program running.
    const bool confirmed = m_exitQuestion ? m_exitQuestion() : askToEnd(this);
    if (!confirmed) {
        event->ignore();
        return;
    }
    event->accept();
    // The last step, as the owner releases everything here and ends the program.
    m_owner.shutDown();
}
