#include "settings/ui/frmOption.h"

#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "platform/Twips.h"
#include "platform/ui/ColourFaceButton.h"
#include "platform/ui/EtchedTextStyle.h"
#include "platform/ui/Lk3FolderDlg.h"
#include "platform/ui/PanelLook.h"
#include "settings/OptionValues.h"
#include "settings/ui/ChimeiPage.h"
#include "settings/ui/DegitPage.h"
#include "settings/ui/FolderPage.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/PageButton.h"
#include "settings/ui/PanelPage.h"
#include "settings/ui/PreviewPage.h"
#include "settings/ui/SoundPage.h"

#include <QBackingStore>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>


namespace {

const char *const kPageNames[frmOption::PageCount] = {
    "運賃データと　放送用データ", "パネルと整理券番号表示", "デジタル部品と情報用数字",
    "停名の設定",                 "サウンド",               "　　整理券　　　プレビュー",
};
constexpr int kPageButtonTops[frmOption::PageCount] = {45, 900, 1740, 2580, 3420, 4260};

} // namespace

frmOption::frmOption(Form1 &board, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_board(board),
      m_binder(new OptionBinder(options(), this)), m_style(new EtchedTextStyle)
{
    m_style->setParent(this);
    setWindowTitle(QStringLiteral("オプション"));
    setModal(true);
    setFont(PanelLook::font(PanelLook::Face::PGothic, 9));
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    face.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    // Disabled captions as the classic look greys them: dark grey with a
    // white etched shadow, still readable on the grey face (the style's own
    // light grey all but vanishes on it).
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        face.setColor(QPalette::Disabled, role, DisabledText);
    face.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
    setPalette(face);
    setAutoFillBackground(true);
    setFixedSize(Twips::rect(0, 0, 9570, 5610).size());

    m_frame1 = {new FolderPage(*m_binder, [this](const QString &start) { return GetPathString(start); }, this),
                new PanelPage(*m_binder, this),
                new DegitPage(*m_binder, this),
                new ChimeiPage(*m_binder, this),
                new SoundPage(*m_binder, this),
                new PreviewPage(*m_binder, this)};
    for (int i = 0; i < PageCount; ++i) {
        m_frame1[i]->setObjectName(QStringLiteral("Frame1(%1)").arg(i));
        m_frame1[i]->setGeometry(Twips::rect(1455, 75, 8000, 5000));
    }
    addPageButtons();
    AddComboItem();

    // Shown as "OK" with its O underlined: Alt+O presses it.
    m_command4 = new QPushButton(QStringLiteral("&OK"), this);
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command4->setGeometry(Twips::rect(7995, 5145, 1380, 375));
    connect(m_command4, &QPushButton::clicked, this, [this] {
        SetProp();
        accept();
    });

    prepareControls();
    connect(m_binder, &OptionBinder::edited, this, &frmOption::applyRules);
    showPage(0);
    applyRules();
}

frmOption::~frmOption() = default;

// No button is the default: Enter in a text box must not press "..." or OK
// (keyPressEvent says where Return does press OK).
// Every control greys its disabled caption the dialog's way.
void frmOption::prepareControls()
{
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    m_style->applyTo(*this);
}

// The window's backing store is sized and written here, so that its memory
// is there when the window first shows. The controls are drawn twice, as in
// an inactive window and as in the active one: on a desktop the first paint
// comes before the window manager activates the dialog and the next one
// after, and the style keeps the pictures of both.
void frmOption::prepareFirstOpening()
{
    prepareControls();
    winId();
    QBackingStore *store = backingStore();
    if (!store)
        return;
    store->resize(size());
    const QRegion whole(rect());
    store->beginPaint(whole);
    for (const bool active : {false, true}) {
        m_style->setDrawnAsActive(active);
        render(store->paintDevice(), QPoint(), whole);
    }
    m_style->setDrawnAsActive(false);
    store->endPaint();
}

void frmOption::setVisible(bool visible)
{
    // Pages embedded after the dialog was made (the ticket page) bring
    // buttons of their own, which showing would make default, and the
    // style's own grey for their disabled captions.
    if (visible)
        prepareControls();
    QDialog::setVisible(visible);
}

void frmOption::addPageButtons()
{
    auto *pages = new QButtonGroup(this);
    for (int i = 0; i < PageCount; ++i) {
        auto *button = new PageButton(QString::fromUtf8(kPageNames[i]), this);
        button->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        button->setGeometry(Twips::rect(90, kPageButtonTops[i], 1250, 833));
        connect(button, &QPushButton::clicked, this, [this, i] { showPage(i); });
        pages->addButton(button, i);
        m_option1[i] = button;
    }
}

void frmOption::showPage(int i)
{
    m_option1[i]->setChecked(true);
    // Only the front page can be seen or reached: the others are hidden.
    for (int p = 0; p < PageCount; ++p)
        m_frame1[p]->setVisible(p == i);
}

void frmOption::refreshFromOptions()
{
    m_binder->refresh();
    applyRules();
    emit optionsRefreshed();
}

// Return presses OK where it means nothing else: on OK and on the page
// buttons (where the focus is when the dialog opens). In a text box, a list,
// a check box or beside a chooser's "..." it presses nothing, so that a user
// finishing an entry does not close the dialog or open a chooser by it.
void frmOption::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focus = focusWidget();
    if (enter && event->modifiers() == Qt::NoModifier &&
        (!focus || focus == m_command4 || qobject_cast<PageButton *>(focus))) {
        m_command4->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOption::showOptions()
{
    refreshFromOptions();
    // The focus opens on the button of the page in front: Return is OK,
    // Tab goes on into the page, the arrows to the other pages.
    for (PageButton *button : m_option1)
        if (button->isChecked())
            button->setFocus(Qt::OtherFocusReason);
    exec();
}

void frmOption::applyRules()
{
    for (OptionPage *page : m_frame1)
        page->applyRules();
}

void frmOption::SetProp()
{
    ::SetProp(m_board);
}

void frmOption::AddComboItem()
{
    auto *list = qobject_cast<QComboBox *>(m_binder->control(Option::NumberingStyle));
    list->clear();
    list->addItems(OptionValues::numberingStyles());
    list->setCurrentIndex(options().listIndex(Option::NumberingStyle));
}

QString frmOption::GetPathString(const QString &start)
{
    return Lk3FolderDlg(this, QStringLiteral("フォルダーを選択してください"), start);
}

void frmOption::GetBtnColor(ColourFaceButton *objBtn)
{
    for (const OptionDescriptor &d : optionTable())
        if (d.kind == OptionKind::Colour && m_binder->control(d.option) == objBtn)
            m_binder->chooseColour(d.option);
}

M_Degit *frmOption::M_Degit1() const
{
    return degitPage()->M_Degit1();
}

FolderPage *frmOption::folderPage() const { return static_cast<FolderPage *>(m_frame1[0]); }
PanelPage *frmOption::panelPage() const { return static_cast<PanelPage *>(m_frame1[1]); }
DegitPage *frmOption::degitPage() const { return static_cast<DegitPage *>(m_frame1[2]); }
ChimeiPage *frmOption::chimeiPage() const { return static_cast<ChimeiPage *>(m_frame1[3]); }
SoundPage *frmOption::soundPage() const { return static_cast<SoundPage *>(m_frame1[4]); }
PreviewPage *frmOption::previewPage() const { return static_cast<PreviewPage *>(m_frame1[5]); }

// There is no Cancel: Escape leaves the dialog as it is.
void frmOption::reject()
{
}

void frmOption::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
