#pragma once

#include <QColor>
#include <QDialog>

#include <array>

class ChimeiPage;
class ColourFaceButton;
class DegitPage;
class EtchedTextStyle;
class FolderPage;
class Form1;
class M_Degit;
class OptionBinder;
class OptionPage;
class PageButton;
class PanelPage;
class PreviewPage;
class QPushButton;
class SoundPage;

// The options dialog "オプション": six pages of controls, each bound to an
// option of the store (options()), chosen by the push-style page buttons at
// the left. It is made once, hidden, and kept for the whole run. Its only
// way out is "OK", which applies the options to the board and hides it;
// Escape and the window system's close do nothing, so every edit stays.
//
// Whoever changes the store while the dialog is not looking (the settings
// load, the board's start-up defaults) calls refreshFromOptions() afterwards.
class frmOption : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PageCount = 6;
    // The text of a disabled control: 3.5 : 1 against the face.
    static constexpr QRgb DisabledText = 0xFF606060;

    explicit frmOption(Form1 &board, QWidget *parent = nullptr);
    ~frmOption() override;

    // Makes every control show the store's value and every dependent
    // control (Frame3, the information lists, the picture groups, the
    // preview groups, the preview cell's colours) follow it, exactly as if
    // the user had clicked each value in. Then announces optionsRefreshed.
    void refreshFromOptions();

    // Refreshes and shows the dialog modally until "OK".
    void showOptions();
    // Everything a first opening does but showing: the controls prepared,
    // the native window and its backing store made, and the dialog painted
    // unseen in the looks of its first showing, so that the first opening
    // costs what every later one does.
    void prepareFirstOpening();

    // Applies every board option to the board.
    void SetProp();
    // Fills the numbering-style list with the twelve styles.
    void AddComboItem();
    // The folder chooser, starting at `start`; empty when cancelled.
    QString GetPathString(const QString &start = QString());
    // Lets the user pick a new colour for one of the dialog's colour buttons.
    void GetBtnColor(ColourFaceButton *objBtn);

    // Brings page Frame1(i) to the front, as its page button does.
    void showPage(int i);

    PageButton *Option1(int i) const { return m_option1[i]; }
    OptionPage *Frame1(int i) const { return m_frame1[i]; }
    QPushButton *Command4() const { return m_command4; }
    M_Degit *M_Degit1() const;
    FolderPage *folderPage() const;
    PanelPage *panelPage() const;
    DegitPage *degitPage() const;
    ChimeiPage *chimeiPage() const;
    SoundPage *soundPage() const;
    PreviewPage *previewPage() const;
    OptionBinder &binder() const { return *m_binder; }

    void setVisible(bool visible) override;

signals:
    // The store's values are in the controls again: embedded pages follow.
    void optionsRefreshed();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyRules();
    void addPageButtons();
    void prepareControls();

    Form1 &m_board;
    OptionBinder *m_binder;
    std::array<PageButton *, PageCount> m_option1{};
    std::array<OptionPage *, PageCount> m_frame1{};
    QPushButton *m_command4 = nullptr;
    EtchedTextStyle *m_style;
};
