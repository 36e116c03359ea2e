/*
 * Embeds Qt's colour picker in a dialog with a grid of custom colour wells. The picker holds the
 * current colour, m_custom the stored ones, and m_selected says which well is filled next;
 * selectWell and addToCustomColours keep the wells' faces and check marks in step with them. The
 * dialog works on its own copy of the custom colours, so a caller that wants the changes reads
 * chosenColour and customColours back.
 */
#include "platform/ui/ColourChooserDialog.h"

#include "platform/ui/OkCancelButtons.h"

#include "platform/ui/ColorRef.h"
#include "platform/ui/ColourFaceButton.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ColourChooserDialog::ColourChooserDialog(QWidget *owner, std::uint32_t current, const CustomColours &custom)
    : QDialog(owner), m_picker(new QColorDialog(this)), m_custom(custom)
{
    setWindowTitle(QStringLiteral("色の設定"));
    setModal(true);
    // A QColorDialog is a top-level window by default; as a plain widget it sits in the layout.
    m_picker->setWindowFlags(Qt::Widget);
    // hideQtCustomColours searches the picker's child widgets, so Qt's own dialog is needed rather
    // than the native one.
    m_picker->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    m_picker->setCurrentColor(colorFromRef(current));
    hideQtCustomColours();
    // Escape inside the picker would close only the picker (it is a dialog
    // of its own) and leave the wells behind: it cancels the whole chooser.
    connect(m_picker, &QColorDialog::rejected, this, &QDialog::reject);

    auto *wells = new QGridLayout;
    wells->setSpacing(2);
    wells->addWidget(new QLabel(QStringLiteral("作成した色："), this), 0, 0, 1, 9);
    for (int i = 0; i < int(m_wells.size()); ++i) {
        auto *well = new ColourFaceButton(this);
        well->setObjectName(QStringLiteral("customColour%1").arg(i));
        well->setCheckable(true);
        well->setFixedSize(24, 20);
        well->setFace(std::uint32_t(m_custom[i]));
        connect(well, &QPushButton::clicked, this, [this, i] { selectWell(i); });
        // Nine to a row beneath the label: well 8 lands in row 1, column 8, and well 9 in row 2,
        // column 0.
        wells->addWidget(well, 1 + i / 9, i % 9);
        m_wells[i] = well;
    }
    // Checked directly, because selectWell(0) would replace the current colour in the picker with
    // the first custom one.
    m_wells[0]->setChecked(true);
    wells->setColumnStretch(9, 1); // the wells keep together at the left

    auto *add = new QPushButton(QStringLiteral("作成した色に追加"), this);
    add->setObjectName(QStringLiteral("addCustomColour"));
    connect(add, &QPushButton::clicked, this, &ColourChooserDialog::addToCustomColours);

    QDialogButtonBox *buttons = okCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addLayout(wells);
    layout->addWidget(add, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
}

std::uint32_t ColourChooserDialog::chosenColour() const
{
    return refFromColor(m_picker->currentColor());
}

void ColourChooserDialog::addToCustomColours()
{
    const std::uint32_t colour = chosenColour();
    m_custom[m_selected] = std::int32_t(colour);
    m_wells[m_selected]->setFace(colour);
    selectWell((m_selected + 1) % int(m_wells.size()));
    // selectWell has just loaded the next well's colour into the picker; this brings back the one
    // being worked with.
    m_picker->setCurrentColor(colorFromRef(colour));
}

void ColourChooserDialog::selectWell(int i)
{
    m_selected = i;
    for (int w = 0; w < int(m_wells.size()); ++w)
        m_wells[w]->setChecked(w == i);
    m_picker->setCurrentColor(colorFromRef(std::uint32_t(m_custom[i])));
}

// Qt's picker lays out its basic well, then its custom well with a label
// before it and its add button after it; the custom part is the second well.
void ColourChooserDialog::hideQtCustomColours()
{
    const QList<QWidget *> parts = m_picker->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    int wells = 0;
    for (QWidget *part : parts) {
        // The well class is private to Qt, so it is recognised by the end of its class name.
        if (QByteArray(part->metaObject()->className()).endsWith("QWellArray") && ++wells == 2)
            part->hide();
        auto *label = qobject_cast<QLabel *>(part);
        if (label && label->buddy() && wells >= 1 && label->buddy() != parts.value(0)
            && QByteArray(label->buddy()->metaObject()->className()).endsWith("QWellArray"))
            label->hide();
        auto *button = qobject_cast<QPushButton *>(part);
        if (button && wells == 2) {
            button->hide();
            return;
        }
    }
}
