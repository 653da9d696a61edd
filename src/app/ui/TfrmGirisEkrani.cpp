/*
 * The login dialog is frameless, so it can be dragged by its body. The constructor builds the
 * widgets and reads the workstation identity into the user record. The first show restores the
 * user code, the check boxes and any remembered password. Both buttons end in the overridden
 * done(), which blocks re-entry, runs the optional update check and then girisDene. On success
 * girisDene writes the INI and session flags and ends the dialog. FormClose runs on every ending:
 * it saves the check boxes and stores or deletes the password under the account sifreHesabi names.
 */
#include "TfrmGirisEkrani.h"

#include "EnterIleIlerle.h"
#include "Kaynaklar.h"
#include "TfrmTransfer.h"
#include "UzakDestek.h"
#include "common/DialogHost.h"
#include "common/Utils.h"
#include "common/ui/AnaPencere.h"
#include "session/Bekleme.h"
#include "session/DataModule.h"
#include "session/Giris.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"
#include "session/SifreHafizasi.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace app {

namespace {
const QString kIni = QStringLiteral("Ayarlar.ini");
const QString kGiris = QStringLiteral("Giris");

// INI booleans count as true for "-1", "1" or "True" in any case, after trimming. For example, "
// -1 " is true, while "yes", "0" and an empty value are false. FormClose writes "-1" and "0".
bool iniBool(const QString& v)
{
    const QString t = v.trimmed();
    return t == QLatin1String("-1") || t == QLatin1String("1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// A flat, underlined button that looks like a link. autoDefault is off so that Enter never
// triggers it.
QPushButton* baglanti(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { color: #1f4f96; text-decoration: underline; border: none; }"));
    return b;
}
} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(session::TProperties& props, session::TProgramUser& user,
                                 session::TDataListeModul& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_props(props), m_user(user), m_data(data)
{
    kaynaklariYukle();
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Giriş"));
    // The window is frameless and has a fixed size, so the user cannot resize it.
    setFixedSize(370, 463);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);

    // Top panel: the picture, the maker and the version.
    auto* ust = new QFrame(this);
    ust->setObjectName(QStringLiteral("pnlUst"));
    auto* uv = new QVBoxLayout(ust);
    uv->setContentsMargins(0, 0, 0, 4);
    auto* resim = new QLabel(ust);
    resim->setObjectName(QStringLiteral("imgGiris"));
    resim->setPixmap(QPixmap(QStringLiteral(":/app/giris_jpg")));
    resim->setAlignment(Qt::AlignCenter);
    uv->addWidget(resim);
    auto* lblFirma = new QLabel(QStringLiteral("VORTA YAZILIM"), ust);
    lblFirma->setObjectName(QStringLiteral("lblFirma"));
    lblFirma->setAlignment(Qt::AlignCenter);
    QFont ff = lblFirma->font();
    ff.setBold(true);
    lblFirma->setFont(ff);
    uv->addWidget(lblFirma);
    lblVersiyon = new QLabel(QStringLiteral("Versiyon: ") + common::DosyaVersiyonu(), ust);
    lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    lblVersiyon->setAlignment(Qt::AlignCenter);
    uv->addWidget(lblVersiyon);
    v->addWidget(ust);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(24, 8, 24, 0);
    auto* lblKod = new QLabel(QStringLiteral("Kullanıcı Kodu"), this);
    edtKullaniciKodu = new QLineEdit(this);
    edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    lblKod->setBuddy(edtKullaniciKodu);
    auto* lblSifre = new QLabel(QStringLiteral("Kullanıcı Şifresi"), this);
    edtKullaniciSifre = new QLineEdit(this);
    edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    edtKullaniciSifre->setEchoMode(QLineEdit::Password);
    lblSifre->setBuddy(edtKullaniciSifre);
    lblTerminal = new QLabel(this);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    chkSifre->setObjectName(QStringLiteral("chkSifre"));
    chkLocal = new QCheckBox(QStringLiteral("Local"), this);
    chkLocal->setObjectName(QStringLiteral("chkLocal"));
    // Stays hidden unless the workstation identity marks a plasiyer station.
    chkLocal->setVisible(false);
    govde->addWidget(lblKod);
    govde->addWidget(edtKullaniciKodu);
    govde->addWidget(lblSifre);
    govde->addWidget(edtKullaniciSifre);
    govde->addWidget(lblTerminal);
    auto* kutular = new QHBoxLayout;
    kutular->addWidget(chkSifre);
    kutular->addWidget(chkLocal);
    kutular->addStretch();
    govde->addLayout(kutular);
    govde->addStretch();

    auto* dugmeler = new QHBoxLayout;
    btnEvet = new QPushButton(QStringLiteral("Giriş"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setDefault(true);
    btnHayir = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // With autoDefault off, focus on Vazgeç never makes it react to Enter. Enter stays with Giriş.
    btnHayir->setAutoDefault(false);
    dugmeler->addStretch();
    dugmeler->addWidget(btnEvet);
    dugmeler->addWidget(btnHayir);
    govde->addLayout(dugmeler);

    auto* linkler = new QHBoxLayout;
    lnkPortKontrol = baglanti(QStringLiteral("Port Kontrol"), this);
    lnkPortKontrol->setObjectName(QStringLiteral("lnkPortKontrol"));
    lnkYardim = baglanti(QStringLiteral("Yardım"), this);
    lnkYardim->setObjectName(QStringLiteral("lnkYardim"));
    linkler->addWidget(lnkPortKontrol);
    linkler->addStretch();
    linkler->addWidget(lnkYardim);
    govde->addLayout(linkler);
    v->addLayout(govde, 1);

    // accept and reject both go through the overridden done(), so the login runs inside done
    // rather than in a slot of its own.
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    // The default check opens TfrmTransfer modally on the configured host and port.
    portKontrol = [this] {
        TfrmTransfer t(m_props.GetHostName(), m_props.GetPort(), this);
        t.exec();
    };
    connect(lnkPortKontrol, &QPushButton::clicked, this, [this] {
        // The test uses the address the "Local" box chooses.
        m_props.SetLocalConnection(chkLocal->isChecked());
        if (portKontrol)
            portKontrol();
    });
    connect(lnkYardim, &QPushButton::clicked, this, [] { UzakDestekBaslat(); });
    new EnterIleIlerle(this);

    // 1. The workstation: login mode, terminal and the user it is bound to.
    m_kimlik = session::IstasyonOku();
    // When the identity cannot be read, the user record is left unchanged and chkLocal stays
    // hidden. kimlikVar() then reports false.
    if (m_kimlik) {
        m_user.TerninalNo = m_kimlik->terminalNo;
        m_user.KullaniciKodu = m_kimlik->kullaniciKodu;
        chkLocal->setVisible(m_kimlik->plasiyerIstasyonu());
    }
}

// Folder and code are joined with '|'. For example, folder "/opt/app/" and code " A1 " give
// "/opt/app|A1", because cleanPath drops the trailing slash. Each folder/code pair therefore keeps
// its own password, and FormClose stores it under whatever code is typed at closing time.
QString TfrmGirisEkrani::sifreHesabi() const
{
    return QDir::cleanPath(common::programFolder()) + u'|' + edtKullaniciKodu->text().trimmed();
}

// Off unless asked for (QT_LOGGING_RULES="b2b.giris.info=true"): lets an installation check see
// that the program came up as far as its login window.
Q_LOGGING_CATEGORY(lcGiris, "b2b.giris", QtWarningMsg)

void TfrmGirisEkrani::showEvent(QShowEvent* e)
{
    // Restoring and centring happen only on the first show, so showing the dialog again never
    // overwrites what the user typed.
    if (!m_gosterildi) {
        qCInfo(lcGiris, "Giriş penceresi açıldı");
        m_gosterildi = true;
        common::ui::anaPencereyeOrtala(this);
        FormShow();
    }
    QDialog::showEvent(e);
}

void TfrmGirisEkrani::FormShow()
{
    edtKullaniciKodu->setText(common::IniOku(kIni, kGiris, QStringLiteral("bayi_kodu")));
    // A missing key falls back to "False", which leaves the box unchecked.
    chkLocal->setChecked(iniBool(common::IniOku(kIni, kGiris, QStringLiteral("local"), QStringLiteral("False"))));
    chkSifre->setChecked(iniBool(common::IniOku(kIni, kGiris, QStringLiteral("PassChk"), QStringLiteral("False"))));
    lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(m_user.TerninalNo));

    // The account is built from the code just loaded from the INI, so the remembered password
    // matches the last user who logged in.
    session::SifreHafizasi hafiza(sifreHesabi());
    // An old installation kept the password in the INI file: move it to the safe store.
    const QString eski = common::IniOku(kIni, kGiris, QStringLiteral("Pass"));
    if (!eski.isEmpty()) {
        // The old password moves only if remembering was on. Either way the Pass key is cleared,
        // so the move happens at most once.
        if (iniBool(common::IniOku(kIni, kGiris, QStringLiteral("PassChk"), QStringLiteral("False"))))
            hafiza.kaydet(common::MetinCoz(eski));
        common::IniYaz(kIni, kGiris, QStringLiteral("Pass"), QString());
    }
    // The stored password is filled in only while "Şifremi Hatırla" is checked.
    edtKullaniciSifre->setText(chkSifre->isChecked() ? hafiza.oku() : QString());
    if (edtKullaniciKodu->text().isEmpty())
        edtKullaniciKodu->setFocus();
    else
        edtKullaniciSifre->setFocus();
}

// Both acceptance and cancellation arrive here, so this override is the single place where the
// dialog ends.
void TfrmGirisEkrani::done(int r)
{
    // Never twice at the same time (a second Enter while the first login runs).
    if (m_mesgul)
        return;
    m_mesgul = true;
    // The guard clears the busy flag and hides the wait indicator on every return path, including
    // an exception from the login test.
    auto serbest = qScopeGuard([this] {
        m_mesgul = false;
        session::BeklemeGizle();
    });
    // The session counts as closed until girisDene succeeds.
    session::oturum().OturumAcik = false;
    session::BeklemeGoster();
    // The Local choice is applied before branching, so both the login test and FormClose see it.
    m_props.SetLocalConnection(chkLocal->isChecked());

    if (r != QDialog::Accepted) {
        // Cancelling still saves the check box states through FormClose.
        FormClose();
        QDialog::done(r);
        return;
    }
    // If the update callback reports a newer version, the wizard runs and the dialog ends as
    // rejected without logging in. Either callback may be unset.
    if (guncellemeVarMi && guncellemeVarMi()) {
        if (guncellemeSihirbazi)
            guncellemeSihirbazi();
        FormClose();
        QDialog::done(QDialog::Rejected);
        return;
    }
    girisDene();
}

void TfrmGirisEkrani::girisDene()
{
    const QString kod = edtKullaniciKodu->text().trimmed();
    const QString sifre = edtKullaniciSifre->text();
    // Without a workstation identity, login mode 1 is used.
    const int mod = m_kimlik ? m_kimlik->girisModu : 1;
    m_sonSonuc = session::KullaniciGirisTest(m_props, m_user, m_data, kod, sifre, false, mod);
    // The wait indicator is hidden before any message box appears. The guard in done hides it
    // again on the way out.
    session::BeklemeGizle();

    if (m_sonSonuc == session::GirisKabul) {
        // The login test leaves the code in the case the database holds.
        const QString kayitli = m_user.KullaniciKodu.isEmpty() ? kod : m_user.KullaniciKodu;
        common::IniYaz(kIni, kGiris, QStringLiteral("bayi_kodu"), kayitli);
        common::IniYaz(kIni, kGiris, QStringLiteral("Terminal"), QString::number(m_user.TerninalNo));
        session::oturum().OturumAcik = true;
        // The customer is loaded only in a nonzero mode, and only when the callback is set.
        if (mod != 0 && musteriYukle)
            musteriYukle(kayitli);
        if (m_props.IlkSifreMi(sifre))
            session::oturum().SifreDegistirilmeli = true;
        FormClose();
        QDialog::done(QDialog::Accepted);
        return;
    }
    // Any other result is mapped to a message and to whether the window stays open.
    const session::GirisCevabi c = session::GirisSonucCevabi(m_sonSonuc);
    if (!c.mesaj.isEmpty())
        common::UyariGoster(c.mesaj, common::Dikkat);
    // The dialog stays open with the password selected for retyping. Because the guard in done
    // resets m_mesgul, the next Enter can try again.
    if (c.pencereKalsin) {
        edtKullaniciSifre->setFocus();
        edtKullaniciSifre->selectAll();
        return;
    }
    FormClose();
    QDialog::done(QDialog::Rejected);
}

void TfrmGirisEkrani::FormClose()
{
    // Writes "-1" or "0", which iniBool reads back as true or false.
    common::IniYaz(kIni, kGiris, QStringLiteral("local"), chkLocal->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    common::IniYaz(kIni, kGiris, QStringLiteral("PassChk"), chkSifre->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    // The INI keeps only the flag; the password itself goes to the keychain (or its enciphered file).
    common::IniYaz(kIni, kGiris, QStringLiteral("Pass"), QString());
    session::SifreHafizasi hafiza(sifreHesabi());
    // The password is stored only when remembering is on and the field is non-empty. Otherwise it
    // is deleted, so unchecking the box forgets it.
    if (chkSifre->isChecked() && !edtKullaniciSifre->text().isEmpty())
        hafiza.kaydet(edtKullaniciSifre->text());
    else
        hafiza.sil();
}

void TfrmGirisEkrani::mousePressEvent(QMouseEvent* e)
{
    // Records the cursor's offset from the window's top-left corner. For example, a press at
    // (500,300) with the window at (400,250) stores (100,50).
    if (e->button() == Qt::LeftButton)
        m_surukle = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void TfrmGirisEkrani::mouseMoveEvent(QMouseEvent* e)
{
    // Continuing that example, a move to (520,310) places the window at (420,260). A null offset
    // means no drag is recorded.
    if (e->buttons() & Qt::LeftButton && !m_surukle.isNull())
        move(e->globalPosition().toPoint() - m_surukle);
    QDialog::mouseMoveEvent(e);
}

} // namespace app
