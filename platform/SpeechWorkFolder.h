#pragma once

#include <QString>
#include <QTemporaryDir>

// The folder the synthesiser writes its waves into, one a running program:
// under the user's runtime folder when there is one (cleared at logout, never
// shared), else under the temporary folder. A run ended by a signal cannot
// remove its own, so each run holds a lock on a file in its folder for as long
// as it lives, and every start removes the folders of ours whose lock no one
// holds any more.
class SpeechWorkFolder
{
public:
    // Without a lock file (left by an earlier version, or just being made) a
    // folder counts as ended only when it has not changed for this long.
    static constexpr int UnlockedGraceSeconds = 600;

    explicit SpeechWorkFolder(const QString &parent = defaultParent());
    ~SpeechWorkFolder();

    SpeechWorkFolder(const SpeechWorkFolder &) = delete;
    SpeechWorkFolder &operator=(const SpeechWorkFolder &) = delete;

    bool isValid() const;
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // $XDG_RUNTIME_DIR when it is a folder of ours, else the temporary folder.
    static QString defaultParent();
    // The name of every work folder of this program: its base name, a dash
    // and six letters.
    static bool isWorkFolderName(const QString &name);
    // Removes the folders of ended runs in `parent`; leaves anything else.
    static void removeEnded(const QString &parent);

private:
    QTemporaryDir m_dir;
    int m_lock = -1;
};
