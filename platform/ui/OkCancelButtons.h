#pragma once

class QDialog;
class QDialogButtonBox;

// The "OK" and "キャンセル" buttons of the program's own dialogs, wired to the
// dialog's accept and reject.
QDialogButtonBox *okCancelButtons(QDialog *dialog);
