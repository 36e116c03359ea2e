/*
 * Shows the web panel's settings together with its address, code, QR picture and device counts. An
 * edited control goes through applyControls() to WebPanel::apply(), whose changed() signal leads
 * back to refresh(), so the labels show what the server reports and not what was typed. Since a
 * refresh can change the dialog's height, it ends in a check that the window still fits the
 * screen, and a resize repeats that check.
 */
#include "remote/ui/frmWebPanel.h"

#include "remote/QrCode.h"
#include "remote/ui/WebPanel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Listening on loopback alone (127.0.0.1, ::1), nothing but this computer reaches it.
bool isLoopback(const QString &url)
{
    // QUrl::host() gives an IPv6 host without its brackets, so [::1] in the address is compared as
    // ::1.
    const QString host = QUrl(url).host();
    return host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1") ||
           host == QLatin1String("localhost");
}

} // namespace

frmWebPanel::frmWebPanel(WebPanel &webPanel, QWidget *parent)
    : QDialog(parent), m_webPanel(webPanel)
{
    setWindowTitle(QStringLiteral("Webパネル"));
    // The widgets below are made without a parent; the layout hands them to the dialog, which then
    // owns and deletes them.
    auto *layout = new QVBoxLayout(this);
    m_use = new QCheckBox(QStringLiteral("Webパネルを使う（同じネットワークのスマートフォンやタブレットから操作する）"));
    layout->addWidget(m_use);

    auto *form = new QFormLayout;
    m_port = new QSpinBox;
    m_port->setRange(WebPanelSettings::MinPort, WebPanelSettings::MaxPort);
    form->addRow(QStringLiteral("ポート番号:"), m_port);
    m_address = new QLineEdit;
    m_address->setPlaceholderText(QStringLiteral("空欄: ローカルネットワークのみ"));
    form->addRow(QStringLiteral("待ち受けアドレス:"), m_address);
    layout->addLayout(form);

    m_status = new QLabel;
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    m_url = new QLabel;
    m_url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_url);
    m_code = new QLabel;
    QFont big = m_code->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    m_code->setFont(big);
    layout->addWidget(m_code);
    m_suspended = new QLabel(QStringLiteral("コードの入力が続けて誤っています。新しいコードにすると、"
                                            "これまでのコードは使えなくなります。"));
    m_suspended->setWordWrap(true);
    m_suspended->setStyleSheet(QStringLiteral("color: #a00000;"));
    layout->addWidget(m_suspended);
    m_newCode = new QPushButton(QStringLiteral("新しいコード"));
    layout->addWidget(m_newCode, 0, Qt::AlignLeft);
    m_qrLabel = new QLabel;
    m_qrLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_qrLabel);
    m_devices = new QLabel;
    layout->addWidget(m_devices);
    m_drop = new QPushButton(QStringLiteral("登録した端末をすべて解除"));
    layout->addWidget(m_drop);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    layout->addWidget(buttons);

    // The controls are filled before they are connected. The other way round, setChecked() would
    // emit toggled and restart the server just because the dialog was opened.
    const WebPanelSettings &settings = m_webPanel.settings();
    m_use->setChecked(settings.enabled);
    m_port->setValue(settings.port);
    m_address->setText(settings.address);

    connect(m_use, &QCheckBox::toggled, this, &frmWebPanel::applyControls);
    // editingFinished also comes when the field merely loses focus. Without the comparison,
    // tabbing through it would restart the server and cut off the connected devices.
    connect(m_port, &QSpinBox::editingFinished, this, [this] {
        if (m_port->value() != m_webPanel.settings().port)
            applyControls();
    });
    connect(m_address, &QLineEdit::editingFinished, this, [this] {
        // Trimmed just as applyControls() does, so that added blanks alone do not count as a new
        // address.
        if (m_address->text().trimmed() != m_webPanel.settings().address)
            applyControls();
    });
    connect(m_drop, &QPushButton::clicked, this, [this] { m_webPanel.server().dropDevices(); });
    connect(m_newCode, &QPushButton::clicked, this, [this] { m_webPanel.server().renewPairingCode(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&m_webPanel, &WebPanel::changed, this, &frmWebPanel::refresh);
    refresh();
}

void frmWebPanel::applyControls()
{
    WebPanelSettings settings;
    settings.enabled = m_use->isChecked();
    settings.port = m_port->value();
    settings.address = m_address->text().trimmed();
    // The returned reason is not needed here: apply() emits changed() before it returns, and
    // refresh() shows the same reason from lastError().
    m_webPanel.apply(settings);
}

void frmWebPanel::refresh()
{
    const WebPanelService &server = m_webPanel.server();
    const bool listening = server.isListening();
    const QString url = server.pairingUrl();
    // An error comes first, as it explains why nothing is listening; the loopback hint comes
    // before the usual text, which would send the user to a phone that cannot connect.
    if (!m_webPanel.lastError().isEmpty())
        m_status->setText(m_webPanel.lastError());
    else if (listening && isLoopback(url))
        m_status->setText(QStringLiteral("このパソコンの中（%1）だけで待ち受けています。スマートフォンやタブレットからは"
                                         "接続できません。待ち受けアドレスを空欄にするか、このパソコンのネットワークの"
                                         "アドレスにしてください。")
                              .arg(QUrl(url).host()));
    else
        m_status->setText(listening ? QStringLiteral("待ち受け中です。スマートフォンのカメラでQRコードを読み取るか、"
                                                     "アドレスを開いてコードを入力してください。")
                                    : QStringLiteral("停止中"));
    // The part from # on carries the code, which has its own label below. Without a # indexOf()
    // gives -1, and left(-1) keeps the whole text.
    const QString bare = url.left(url.indexOf(u'#'));
    m_url->setText(listening ? QStringLiteral("アドレス: ") + bare : QString());
    m_code->setText(listening ? QStringLiteral("コード: ") + server.pairingCode() : QString());
    // The picture takes the full address with the code, so that a scan brings both. When stopped,
    // the null image clears the old picture.
    m_qr = listening ? qrPicture(url.toUtf8()) : QImage();
    m_qrLabel->setPixmap(QPixmap::fromImage(m_qr));
    m_qrLabel->setVisible(listening);
    m_suspended->setVisible(listening && server.pairingSuspended());
    m_newCode->setVisible(listening);
    m_devices->setText(QStringLiteral("接続中の端末: %1台（登録 %2台）")
                           .arg(server.connectedCount())
                           .arg(server.deviceCount()));
    m_drop->setEnabled(listening && server.deviceCount() > 0);
    keepOnScreen();
}

// Switched on, the dialog grows by the address, the code and its picture:
// it grows upwards where the screen ends, so that 閉じる stays in sight.
void frmWebPanel::keepOnScreen()
{
    // The constructor calls refresh() before the dialog is shown, when there is no window frame to
    // measure yet.
    if (!isVisible())
        return;
    layout()->activate(); // the size it grows to, now rather than at the next turn of the loop
    placeOnScreen();
}

// Also after each resize: a wrapped text may make it taller once more, and
// the window manager resizes when it will.
void frmWebPanel::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!isVisible())
        return;
    placeOnScreen();
    // Once more when the window manager has framed the new size: until it
    // has, the frame Qt knows may be the old one.
    QTimer::singleShot(FramedAgainMs, this, [this] {
        // The dialog may have been closed while the timer ran.
        if (isVisible())
            placeOnScreen();
    });
}

// Moves the window only up or down, never sideways. With a screen area from 0 to 1039, a frame 700
// high at 500 ends at 1199 and is moved up to 340. One 1100 high would land at -60, so the second
// check puts its top at 0: when the window is too tall, its title bar stays in sight and the
// bottom runs over.
void frmWebPanel::placeOnScreen()
{
    const QRect available = screen()->availableGeometry();
    QRect frame = frameGeometry();
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    // frameGeometry() and move() both count from the frame's corner, so the position carries over
    // as it is. A window already in place is not moved.
    if (frame.topLeft() != frameGeometry().topLeft())
        move(frame.topLeft());
}

// Gives a null image when the text cannot be encoded, which leaves the label empty.
QImage frmWebPanel::qrPicture(const QByteArray &text)
{
    const QrCode code = QrCode::encode(text);
    if (!code.ok)
        return QImage();
    // The quiet border is added on both sides: a code of 21 modules with a border of 4 would be 29
    // modules wide, times the pixels of each.
    const int side = (code.size + 2 * QrQuietModules) * QrModulePixels;
    QImage picture(side, side, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; this fill makes the border and the light modules, so
    // that only dark ones are painted below.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int row = 0; row < code.size; ++row) {
        for (int column = 0; column < code.size; ++column) {
            // dark() takes the row first, while fillRect() takes x first, so the column leads
            // there.
            if (code.dark(row, column))
                painter.fillRect((column + QrQuietModules) * QrModulePixels, (row + QrQuietModules) * QrModulePixels,
                                 QrModulePixels, QrModulePixels, Qt::black);
        }
    }
    return picture;
}
