/*
 * The update dialog drives two background steps on one std::thread member. Başlat runs bildirimAl
 * to fetch the release notice. Güncellemeleri Al runs a Yukleyici, whose progress signals reach
 * the bars queued. Each worker posts its result back to the window's thread, where isiBekle joins
 * it before kontrolSonucu or yuklemeSonucu update the widgets. A successful download enables
 * Yeniden Başlat, which launches the new program detached and accepts. Closing or destroying the
 * dialog cancels any transfer and joins the thread, and m_kapaniyor makes results that arrive late
 * be dropped.
 */
#include "TfrmGuncelleme.h"

#include "common/DialogHost.h"
#include "common/Utils.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

using namespace guncelleme;

namespace {
// A carriage return in the texts is a line break on screen.
QString ekran(const QString& s)
{
    // s is const, so the replacement works on a copy.
    QString t = s;
    return t.replace(u'\r', u'\n');
}
} // namespace

TfrmGuncelleme::TfrmGuncelleme(Kanal kanal, QString kok, QWidget* parent)
    : QDialog(parent), m_kanal(std::move(kanal)), m_kok(std::move(kok))
{
    setObjectName(QStringLiteral("frmGuncelleme"));
    setWindowTitle(metin::Baslik);
    setModal(true);
    resize(560, 520);

    auto* v = new QVBoxLayout(this);
    lblMesaj = new QLabel(ekran(metin::Hosgeldin), this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setWordWrap(true);
    QFont f = lblMesaj->font();
    f.setBold(true);
    lblMesaj->setFont(f);
    v->addWidget(lblMesaj);

    auto* surumler = new QHBoxLayout;
    lblGecerliSurum = new QLabel(metin::GecerliSurum + QStringLiteral(": ") + common::DosyaVersiyonu(), this);
    lblGecerliSurum->setObjectName(QStringLiteral("lblGecerliSurum"));
    lblYeniSurum = new QLabel(metin::YeniSurum + QStringLiteral(": -"), this);
    lblYeniSurum->setObjectName(QStringLiteral("lblYeniSurum"));
    surumler->addWidget(lblGecerliSurum);
    surumler->addStretch();
    surumler->addWidget(lblYeniSurum);
    v->addLayout(surumler);

    grpNelerYeni = new QGroupBox(metin::NelerYeni, this);
    grpNelerYeni->setObjectName(QStringLiteral("grpNelerYeni"));
    auto* gv = new QVBoxLayout(grpNelerYeni);
    memNelerYeni = new QPlainTextEdit(grpNelerYeni);
    memNelerYeni->setObjectName(QStringLiteral("memNelerYeni"));
    memNelerYeni->setReadOnly(true);
    memNelerYeni->setMaximumHeight(80);
    gv->addWidget(memNelerYeni);
    // Hidden until kontrolSonucu finds a newer version.
    grpNelerYeni->setVisible(false);
    v->addWidget(grpNelerYeni);

    // What this program consists of now, beside what is coming.
    lblBilesenler = new QLabel(metin::MevcutBilesenler, this);
    lblBilesenler->setObjectName(QStringLiteral("lblBilesenler"));
    lstBilesenler = new QListWidget(this);
    lstBilesenler->setObjectName(QStringLiteral("lstBilesenler"));
    lstBilesenler->setMaximumHeight(56);
    // Lists the executables in the program folder by name, with sizes rounded up to whole KB. For
    // example, 0 bytes shows as 0, 1 or 1024 as 1, and 1025 as 2.
    for (const QFileInfo& f : QDir(QCoreApplication::applicationDirPath()).entryInfoList(QDir::Files | QDir::Executable, QDir::Name))
        lstBilesenler->addItem(QStringLiteral("%1  (%2 KB)").arg(f.fileName()).arg((f.size() + 1023) / 1024));
    v->addWidget(lblBilesenler);
    v->addWidget(lstBilesenler);

    grpLisans = new QGroupBox(metin::LisansAnlasmasi, this);
    grpLisans->setObjectName(QStringLiteral("grpLisans"));
    auto* lv = new QVBoxLayout(grpLisans);
    memLisans = new QPlainTextEdit(grpLisans);
    memLisans->setObjectName(QStringLiteral("memLisans"));
    memLisans->setReadOnly(true);
    memLisans->setMaximumHeight(80);
    rbKabulEdiyorum = new QRadioButton(metin::KabulEdiyorum, grpLisans);
    rbKabulEdiyorum->setObjectName(QStringLiteral("rbKabulEdiyorum"));
    rbKabulEtmiyorum = new QRadioButton(metin::KabulEtmiyorum, grpLisans);
    rbKabulEtmiyorum->setObjectName(QStringLiteral("rbKabulEtmiyorum"));
    // The licence starts as not accepted, so the user must choose acceptance actively.
    rbKabulEtmiyorum->setChecked(true);
    auto* rh = new QHBoxLayout;
    rh->addWidget(rbKabulEdiyorum);
    rh->addWidget(rbKabulEtmiyorum);
    rh->addStretch();
    lv->addWidget(memLisans);
    lv->addLayout(rh);
    grpLisans->setVisible(false);
    v->addWidget(grpLisans);
    connect(rbKabulEdiyorum, &QRadioButton::toggled, this, [this](bool kabul) {
        // toggled fires on both check and uncheck. The button is enabled only when accepted, no
        // worker is running, files are pending and the download has not already succeeded.
        btnGuncellemeleriAl->setEnabled(kabul && !calisiyor() && !m_bildirim.dosyalar.isEmpty() && m_sonuc != Sonuc::Tamam);
    });

    lblDosyalar = new QLabel(metin::YuklenecekDosyalar, this);
    lblDosyalar->setObjectName(QStringLiteral("lblDosyalar"));
    v->addWidget(lblDosyalar);
    lstDosyalar = new QListWidget(this);
    lstDosyalar->setObjectName(QStringLiteral("lstDosyalar"));
    v->addWidget(lstDosyalar, 1);

    auto* l1 = new QLabel(metin::GecerliDosyaIlerlemesi, this);
    l1->setObjectName(QStringLiteral("lblDosyaIlerlemesi"));
    pbDosya = new QProgressBar(this);
    pbDosya->setObjectName(QStringLiteral("pbDosya"));
    auto* l2 = new QLabel(metin::ToplamDosyaIlerlemesi, this);
    l2->setObjectName(QStringLiteral("lblToplamIlerleme"));
    pbToplam = new QProgressBar(this);
    pbToplam->setObjectName(QStringLiteral("pbToplam"));
    for (QProgressBar* p : {pbDosya, pbToplam}) {
        // Both bars are in percent.
        p->setRange(0, 100);
        p->setValue(0);
    }
    v->addWidget(l1);
    v->addWidget(pbDosya);
    v->addWidget(l2);
    v->addWidget(pbToplam);

    auto* tuslar = new QHBoxLayout;
    auto tus = [&](const char* ad, const QString& yazi) {
        auto* b = new QPushButton(yazi, this);
        b->setObjectName(QString::fromLatin1(ad));
        // No button becomes the default merely by taking focus. Only the ones set explicitly react
        // to Enter.
        b->setAutoDefault(false);
        tuslar->addWidget(b);
        return b;
    };
    btnBaslat = tus("btnBaslat", metin::Baslat);
    btnGuncellemeleriAl = tus("btnGuncellemeleriAl", metin::GuncellemeleriAl);
    btnYenidenBaslat = tus("btnYenidenBaslat", metin::YenidenBaslat);
    tuslar->addStretch();
    btnVazgec = tus("btnVazgec", metin::Vazgec);
    btnCikis = tus("btnCikis", metin::Cikis);
    v->addLayout(tuslar);
    // Stays off until a check finds files, and with a licence until it is accepted.
    btnGuncellemeleriAl->setEnabled(false);
    btnYenidenBaslat->setEnabled(false);
    btnVazgec->setEnabled(false);
    btnBaslat->setDefault(true);

    connect(btnBaslat, &QPushButton::clicked, this, &TfrmGuncelleme::btnBaslatClick);
    connect(btnGuncellemeleriAl, &QPushButton::clicked, this, &TfrmGuncelleme::btnGuncellemeleriAlClick);
    connect(btnYenidenBaslat, &QPushButton::clicked, this, &TfrmGuncelleme::btnYenidenBaslatClick);
    connect(btnVazgec, &QPushButton::clicked, this, &TfrmGuncelleme::btnVazgecClick);
    // Çıkış goes through the overridden reject, which stops a running transfer first.
    connect(btnCikis, &QPushButton::clicked, this, &TfrmGuncelleme::reject);

    // The default launcher can be replaced. It reports whether the detached start succeeded, and
    // the started program outlives this one.
    programBaslat = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
}

TfrmGuncelleme::~TfrmGuncelleme()
{
    // The worker uses this window and the loader, so a transfer is cancelled and the thread joined
    // before the members go away.
    if (m_yukleyici)
        m_yukleyici->vazgec();
    isiBekle();
}

void TfrmGuncelleme::isiBekle()
{
    // The joinable check lets several places call this: the posted result, reject and the
    // destructor.
    if (m_is.joinable())
        m_is.join();
}

void TfrmGuncelleme::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Without a parent, the dialog centres itself on the primary screen's available area.
    if (!parentWidget()) {
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
    // otomatikBaslat starts the check once. The zero-delay timer lets the window finish showing
    // first.
    if (otomatikBaslat && !m_basladi)
        QTimer::singleShot(0, this, &TfrmGuncelleme::btnBaslatClick);
}

void TfrmGuncelleme::btnBaslatClick()
{
    // m_is holds one thread at a time, so a check cannot start while a worker is still running.
    if (calisiyor())
        return;
    m_basladi = true;
    btnBaslat->setEnabled(false);
    btnGuncellemeleriAl->setEnabled(false);
    lstDosyalar->clear();
    grpNelerYeni->setVisible(false);
    grpLisans->setVisible(false);
    grpLisans->setEnabled(true);
    lblMesaj->setText(ekran(metin::Hosgeldin));
    // The check runs beside the window; the answer comes back on the window's thread.
    m_is = std::thread([this, k = m_kanal] {
        Bildirim b;
        QString ayrinti;
        const Sonuc s = bildirimAl(k, &b, &ayrinti);
        // The posted lambda runs on the window's thread. It joins the worker, which ends right
        // after posting, and ignores the result if the dialog is closing.
        QMetaObject::invokeMethod(this, [this, s, b, ayrinti] {
            isiBekle();
            if (!m_kapaniyor)
                kontrolSonucu(s, b, ayrinti);
        }, Qt::QueuedConnection);
    });
}

void TfrmGuncelleme::reddet(Sonuc s, const QString& ayrinti)
{
    // Records the failure, logs the detail if there is one, re-enables Başlat so the user can
    // retry, and shows the warning.
    m_sonuc = s;
    if (!ayrinti.isEmpty())
        qWarning("Güncelleme: %s", qPrintable(ayrinti));
    const QString t = sonucMetni(s);
    lblMesaj->setText(ekran(t));
    btnBaslat->setEnabled(true);
    btnVazgec->setEnabled(false);
    common::UyariGoster(t, common::Dikkat);
}

void TfrmGuncelleme::kontrolSonucu(Sonuc s, const Bildirim& b, const QString& ayrinti)
{
    if (s != Sonuc::Tamam) {
        reddet(s, ayrinti);
        emit kontrolBitti();
        return;
    }
    m_bildirim = b;
    lblYeniSurum->setText(metin::YeniSurum + QStringLiteral(": ") + b.surum);
    // When the offered version needs no update, m_sonuc becomes Tamam. The download button stays
    // off, because its enable rule excludes Tamam, and Yeniden Başlat also stays off.
    if (!guncellemeGerekli(b.surum, common::DosyaVersiyonu())) {
        m_sonuc = Sonuc::Tamam;
        lblMesaj->setText(metin::YeniSurumYok);
        btnBaslat->setEnabled(true);
        common::UyariGoster(metin::YeniSurumYok, common::Olumlu);
        emit kontrolBitti();
        return;
    }
    lblMesaj->setText(metin::YeniSurumVar);
    grpNelerYeni->setTitle(b.notlar.isEmpty() ? metin::YeniSurumuBulundu : metin::NelerYeni);
    // Without release notes, the box shows the new version line under a different title.
    memNelerYeni->setPlainText(b.notlar.isEmpty() ? metin::YeniSurum + QStringLiteral(": ") + b.surum : b.notlar);
    grpNelerYeni->setVisible(true);
    for (const Dosya& d : b.dosyalar)
        lstDosyalar->addItem(QStringLiteral("%1  (%2 KB)").arg(d.yol).arg((d.boyut + 1023) / 1024));
    // A licence that comes with the release is accepted before anything is downloaded.
    grpLisans->setVisible(!b.lisans.isEmpty());
    memLisans->setPlainText(b.lisans);
    rbKabulEtmiyorum->setChecked(true);
    // With a licence, the button stays off until the accept radio toggles it on.
    btnGuncellemeleriAl->setEnabled(b.lisans.isEmpty());
    btnGuncellemeleriAl->setDefault(true);
    btnGuncellemeleriAl->setFocus();
    emit kontrolBitti();
}

void TfrmGuncelleme::btnGuncellemeleriAlClick()
{
    // Re-checks the enable rule, so a call that does not come from an enabled button does nothing.
    if (calisiyor() || m_bildirim.dosyalar.isEmpty() || (!m_bildirim.lisans.isEmpty() && !rbKabulEdiyorum->isChecked()))
        return;
    btnGuncellemeleriAl->setEnabled(false);
    // The licence choice is frozen while the download runs.
    grpLisans->setEnabled(false);
    btnBaslat->setEnabled(false);
    btnVazgec->setEnabled(true);
    pbDosya->setValue(0);
    pbToplam->setValue(0);
    // Replaces any earlier loader. The worker below receives its raw pointer.
    m_yukleyici = std::make_unique<Yukleyici>(m_kanal, m_kok);
    // Signals from the worker arrive queued on the window's thread.
    connect(m_yukleyici.get(), &Yukleyici::dosyaIlerleme, pbDosya, &QProgressBar::setValue, Qt::QueuedConnection);
    connect(m_yukleyici.get(), &Yukleyici::toplamIlerleme, pbToplam, &QProgressBar::setValue, Qt::QueuedConnection);
    connect(m_yukleyici.get(), &Yukleyici::dosyaBasladi, this, [this](int sira, const QString&) {
        // A file index past the list is ignored.
        if (sira < lstDosyalar->count())
            lstDosyalar->setCurrentRow(sira);
    }, Qt::QueuedConnection);
    Yukleyici* y = m_yukleyici.get();
    // The notice is copied into the thread. y stays valid because reject and the destructor join
    // before m_yukleyici is released.
    m_is = std::thread([this, y, b = m_bildirim] {
        const Sonuc s = y->yukle(b);
        const QString ayrinti = y->ayrinti();
        QMetaObject::invokeMethod(this, [this, s, ayrinti] {
            isiBekle();
            if (!m_kapaniyor)
                yuklemeSonucu(s, ayrinti);
        }, Qt::QueuedConnection);
    });
}

void TfrmGuncelleme::yuklemeSonucu(Sonuc s, const QString& ayrinti)
{
    btnVazgec->setEnabled(false);
    if (s != Sonuc::Tamam) {
        reddet(s, ayrinti);
        emit yuklemeBitti();
        return;
    }
    m_sonuc = Sonuc::Tamam;
    // Success forces both bars to 100, whatever the last signals reported.
    pbDosya->setValue(100);
    pbToplam->setValue(100);
    lblMesaj->setText(metin::Tamamlandi + u'\n' + ekran(metin::YenidenBaslatIcin));
    btnYenidenBaslat->setEnabled(true);
    btnYenidenBaslat->setDefault(true);
    btnYenidenBaslat->setFocus();
    emit yuklemeBitti();
}

void TfrmGuncelleme::btnYenidenBaslatClick()
{
    // Restarting is allowed only after a successful download and while no worker runs.
    if (m_sonuc != Sonuc::Tamam || calisiyor())
        return;
    const QString program = yenidenBaslatilacak(m_kok, QStringLiteral("tervana-b2b"));
    // The new version reads the same workstation folder as this one.
    QStringList args = QCoreApplication::arguments().mid(1);
    bool istasyon = false;
    for (const QString& a : args)
        istasyon = istasyon || a == QLatin1String("--istasyon") || a.startsWith(QLatin1String("--istasyon="));
    // Adds the workstation folder unless "--istasyon" or "--istasyon=…" is already present. For
    // example, the arguments ["--x"] become ["--x", "--istasyon", folder].
    if (!istasyon)
        args << QStringLiteral("--istasyon") << common::programFolder();
    // A missing or failed launch is reported as a Yazma result, and the dialog stays open.
    if (!programBaslat || !programBaslat(program, args)) {
        reddet(Sonuc::Yazma, QStringLiteral("Başlatılamadı: %1").arg(program));
        return;
    }
    m_yenidenBaslatildi = true;
    accept();
}

void TfrmGuncelleme::btnVazgecClick()
{
    // This only asks the loader to stop. The outcome still arrives through yuklemeSonucu.
    if (m_yukleyici)
        m_yukleyici->vazgec();
}

void TfrmGuncelleme::reject()
{
    // A transfer in progress is stopped and its half-written folder removed before closing.
    m_kapaniyor = true;
    if (m_yukleyici)
        m_yukleyici->vazgec();
    // Blocks until the worker returns. A running check has no cancel, so closing waits for
    // bildirimAl to finish.
    isiBekle();
    QDialog::reject();
}

} // namespace app
