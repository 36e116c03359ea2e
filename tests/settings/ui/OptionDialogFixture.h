#pragma once

#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "platform/ui/ColourFaceButton.h"
#include "platform/ui/Dlg111.h"
#include "platform/ui/Lk3ChooseColor.h"
#include "platform/ui/Lk3FileDlg.h"
#include "platform/ui/Lk3FolderDlg.h"
#include "platform/ui/ShellOpen.h"
#include "settings/OptionValues.h"
#include "settings/ui/FolderPage.h"
#include "settings/ui/PageButton.h"
#include "settings/ui/frmOption.h"
#include "tests/QtPrinters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// A check box or option button is clicked on its box, left of its
// caption (where the lists of a sentence do not lie).
inline void tick(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}
inline void press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// Opens the list with a click and clicks the entry in its view.
inline void pick(QComboBox *list, int row)
{
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView *view = list->view();
    ASSERT_TRUE(view->isVisible());
    // The list ignores a release that comes too soon after the click that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex entry = view->model()->index(row, 0);
    view->scrollTo(entry, QAbstractItemView::PositionAtCenter);
    // A narrow list's entries run past its right edge: click inside it.
    const QPoint at(view->viewport()->width() / 2, view->visualRect(entry).center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(view->isVisible());
}

// A fresh store, the board after its start-up, and the dialog shown on its
// own (not modal), with every chooser replaced by the test's fake.
class OptionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options().resetToDefaults();
        board = std::make_unique<Form1>();
        InitBoardOptions(*board);
        dialog = std::make_unique<frmOption>(*board);
        dialog->refreshFromOptions();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void TearDown() override
    {
        setFileChooser({});
        setFolderChooser({});
        setColourChooser({});
        setDateChooser({});
        setUrlOpener({});
        dialog.reset();
        board.reset();
        options().resetToDefaults();
    }

    template <typename T>
    T *named(const QString &name) const
    {
        T *widget = dialog->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    template <typename T>
    T *control(Option option) const
    {
        return named<T>(QString::fromLatin1(optionControlName(option)));
    }

    void page(int i) { QTest::mouseClick(dialog->Option1(i), Qt::LeftButton); }
    std::unique_ptr<Form1> board;
    std::unique_ptr<frmOption> dialog;
};
