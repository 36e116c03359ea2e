#pragma once

#include <QDialog>

class QTextBrowser;
class frmCtl;

// バージョン情報: the version, the build, the libraries and their versions,
// the folders in use and the licence, in one window to read or copy from.
class VersionWindow : public QDialog
{
public:
    explicit VersionWindow(const frmCtl &panel, QWidget *parent = nullptr);

    // The text shown, made anew at each opening (the folders may change).
    static QString html(const frmCtl &panel);
    QTextBrowser *browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    const frmCtl &m_panel;
    QTextBrowser *m_browser = nullptr;
};
