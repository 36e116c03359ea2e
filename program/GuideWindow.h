#pragma once

#include <QDialog>

class QTextBrowser;

// 使い方: the user's guide in a window of its own. Its text is
// docs/guide-ja.md itself, built into the program with the pictures it shows
// (no network, no files looked for at run time), so the window and the
// document cannot say different things.
class GuideWindow : public QDialog
{
public:
    explicit GuideWindow(QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }
    // Where the guide is among the program's resources.
    static QUrl source();

private:
    QTextBrowser *m_browser = nullptr;
};
