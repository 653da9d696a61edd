/*
 * A port-check dialog that tests whether the given host answers on the data module's service port
 * and on the SQL port. It shows a positive or a warning icon for each. The test runs once, on the
 * first show, queued after the first paint, through the replaceable portAcikMi function. kontrolEt
 * can also be called directly, and vortaAcik and sqlAcik then report the last result.
 */
#include "TfrmTransfer.h"

#include "common/Utils.h"
#include "common/ui/AnaPencere.h"
#include "common/ui/Icons.h"
#include "session/DataModule.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace app {

TfrmTransfer::TfrmTransfer(const QString& host, int sqlPort, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_host(host), m_port(sqlPort)
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    // This is the default reachability test. Code that replaces portAcikMi after construction
    // changes what kontrolEt checks.
    portAcikMi = [](const QString& h, int p) { return common::PortAcikMi(h, p); };

    auto* g = new QGridLayout(this);
    auto* lblInternet = new QLabel(QStringLiteral("İnternet"), this);
    lblInternet->setObjectName(QStringLiteral("lblInternet"));
    QFont f = lblInternet->font();
    f.setBold(true);
    lblInternet->setFont(f);
    g->addWidget(lblInternet, 0, 0, 1, 3);
    // Each icon label starts hidden, so neither icon of a row shows until kontrolEt has a result.
    auto img = [&](const char* name, const char* icon) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setPixmap(common::ui::ikonResmi(QString::fromLatin1(icon), 20));
        l->setVisible(false);
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("Vorta Port"), this), 1, 0);
    imgVortaON = img("imgVortaON", "positive");
    imgVortaOFF = img("imgVortaOFF", "warning");
    g->addWidget(imgVortaON, 1, 1);
    g->addWidget(imgVortaOFF, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("SQL Port"), this), 2, 0);
    imgSQLON = img("imgSQLON", "positive");
    imgSQLOFF = img("imgSQLOFF", "warning");
    g->addWidget(imgSQLON, 2, 1);
    g->addWidget(imgSQLOFF, 2, 2);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    g->addWidget(tamam, 3, 0, 1, 3, Qt::AlignRight);
}

void TfrmTransfer::showEvent(QShowEvent* e)
{
    common::ui::anaPencereyeOrtala(this);
    QDialog::showEvent(e);
    // m_kontrolEdildi makes the check run only on the first show. Hiding and showing the dialog
    // again keeps the earlier icons.
    if (!m_kontrolEdildi) {
        m_kontrolEdildi = true;
        // Let the window paint before the (blocking, short) tests run.
        QTimer::singleShot(0, this, &TfrmTransfer::kontrolEt);
    }
}

// The tests block the GUI thread. The wait cursor covers them and is restored before the icons
// change.
void TfrmTransfer::kontrolEt()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // With an empty host the test is never called and both ports count as closed.
    m_vorta = !m_host.isEmpty() && portAcikMi(m_host, session::TDataListeModul::kServisPortu);
    // A zero or negative SQL port is reported as closed without a test.
    m_sql = !m_host.isEmpty() && m_port > 0 && portAcikMi(m_host, m_port);
    QApplication::restoreOverrideCursor();
    // Exactly one icon of each row is visible after the check.
    imgVortaON->setVisible(m_vorta);
    imgVortaOFF->setVisible(!m_vorta);
    imgSQLON->setVisible(m_sql);
    imgSQLOFF->setVisible(!m_sql);
}

} // namespace app
