/*
 * Runs the voice settings dialog modally and copies its values into the caller's settings only
 * when it is accepted; cancelling leaves them unchanged.
 */
#include "platform/ui/VoiceDialogPrompt.h"

#include "platform/ui/VoiceSettingsDialog.h"

#include <QWidget>

bool VoiceDialogPrompt::ask(QObject *owner, const QString &title, VoiceSettings &settings, const Audition &audition)
{
    VoiceSettingsDialog dialog(qobject_cast<QWidget *>(owner), title, settings);
    dialog.setAudition(audition);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}
