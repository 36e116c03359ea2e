#pragma once

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class WebPanel;

// Webパネル: the switch, the port and address to listen on, and while it
// listens the address with its one-time code, as text and as a QR code a
// phone's camera opens, a button for a new code (and a warning when wrong
// codes suspended pairing), the number of devices and a button that drops
// them. It warns when it listens where no phone can reach it, and keeps
// itself on the screen as it grows.
class frmWebPanel : public QDialog
{
    Q_OBJECT

public:
    static constexpr int QrModulePixels = 4;
    static constexpr int QrQuietModules = 4;

    frmWebPanel(WebPanel &webPanel, QWidget *parent = nullptr);

    QCheckBox *chkUseWebPanel() const { return m_use; }
    QSpinBox *txtPort() const { return m_port; }
    QLineEdit *txtAddress() const { return m_address; }
    QLabel *lblAddress() const { return m_url; }
    QLabel *lblCode() const { return m_code; }
    QLabel *lblStatus() const { return m_status; }
    QLabel *lblSuspended() const { return m_suspended; }
    QPushButton *cmdNewCode() const { return m_newCode; }
    QLabel *lblDevices() const { return m_devices; }
    QPushButton *cmdDropDevices() const { return m_drop; }
    const QImage &qrImage() const { return m_qr; }

    // The QR code of `text`, black modules on white with its quiet zone.
    static QImage qrPicture(const QByteArray &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyControls();
    void refresh();
    void keepOnScreen();
    void placeOnScreen();
    // How long after a resize the place is looked at once more.
    static constexpr int FramedAgainMs = 150;

    WebPanel &m_webPanel;
    QCheckBox *m_use = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_address = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_url = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_suspended = nullptr;
    QPushButton *m_newCode = nullptr;
    QLabel *m_qrLabel = nullptr;
    QLabel *m_devices = nullptr;
    QPushButton *m_drop = nullptr;
    QImage m_qr;
};
