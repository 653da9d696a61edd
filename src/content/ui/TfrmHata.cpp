/*
 * A modal error dialog shows one error report in read-only fields, filled from a HataBilgisi and
 * read back from the fields. When the dialog is shown it stamps the current time if none was given
 * and centres itself on the main window. htmlSatirlari builds the report from the fields plus the
 * company and customer of the current session. Both the mail button and the save button send or
 * save that report, and close the dialog only when they succeed. Exit rejects the dialog and then
 * ends the session.
 */
#include "TfrmHata.h"

#include "common/DialogHost.h"
#include "common/ui/AnaPencere.h"
#include "common/ui/Icons.h"
#include "content/Posta.h"
#include "session/Bekleme.h"
#include "session/Oturum.h"
#include "session/ProgramUser.h"
#include "session/Properties.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace content::ui {

TfrmHata::TfrmHata(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(QStringLiteral("Hata"));
    setModal(true);
    // The window is modal, so the code that opened it with exec() waits until one of the buttons
    // closes it.
    resize(560, 420);

    auto* top = new QHBoxLayout;
    auto* resim = new QLabel(this);
    resim->setPixmap(common::ui::ikonResmi(QStringLiteral("warning"), 48));
    resim->setAlignment(Qt::AlignTop);
    top->addWidget(resim);

    auto* form = new QFormLayout;
    // This helper captures `form` by reference, so it is only usable inside the constructor. Every
    // field is read-only because the dialog only reports.
    auto edit = [&](const char* name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        form->addRow(caption, e);
        return e;
    };
    edtZAMAN = edit("edtZAMAN", QStringLiteral("Oluşum Zamanı"));
    edtBASLIK = edit("edtBASLIK", QStringLiteral("Başlık"));
    edtSINIF = edit("edtSINIF", QStringLiteral("Sınıf Adı"));
    edtGONDEREN = edit("edtGONDEREN", QStringLiteral("Hatayı Gönderen"));
    edtVersiyon = edit("edtVersiyon", QStringLiteral("Program Versiyonu"));
    memHATA = new QPlainTextEdit(this);
    memHATA->setObjectName(QStringLiteral("memHATA"));
    memHATA->setReadOnly(true);
    form->addRow(QStringLiteral("Hata açıklaması"), memHATA);
    top->addLayout(form, 1);

    auto* buttons = new QHBoxLayout;
    // Auto-default is turned off on every button, so Enter does not press whichever button last
    // had focus. Only btnDEVAM is made the default, so Enter means "continue".
    auto button = [&](const char* name, const QString& caption, void (TfrmHata::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    btnPOSTA = button("btnPOSTA", QStringLiteral("Hata Gönder"), &TfrmHata::btnPOSTAClick);
    btnKAYDET = button("btnKAYDET", QStringLiteral("Kaydet"), &TfrmHata::btnKAYDETClick);
    buttons->addStretch();
    btnDEVAM = button("btnDEVAM", QStringLiteral("Devam"), &TfrmHata::btnDEVAMClick);
    btnExit = button("btnExit", QStringLiteral("Çıkış"), &TfrmHata::btnExitClick);
    btnDEVAM->setDefault(true);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top, 1);
    v->addLayout(buttons);

    // This is the default path prompt. It returns the first chosen file, with .html added when no
    // suffix is typed, or an empty string when the dialog is cancelled.
    kayitYoluSor = [this] {
        QFileDialog d(this, QStringLiteral("Kaydet"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilter(QStringLiteral("*.html"));
        d.setDefaultSuffix(QStringLiteral("html"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().constFirst() : QString();
    };
}

void TfrmHata::doldur(const HataBilgisi& h)
{
    edtZAMAN->setText(h.zaman);
    edtBASLIK->setText(h.baslik);
    edtSINIF->setText(h.sinif);
    edtGONDEREN->setText(h.gonderen);
    edtVersiyon->setText(h.versiyon);
    memHATA->setPlainText(h.metin);
}

HataBilgisi TfrmHata::bilgi() const
{
    return HataBilgisi{edtZAMAN->text(), edtBASLIK->text(), edtSINIF->text(), edtGONDEREN->text(), edtVersiyon->text(),
                       memHATA->toPlainText()};
}

void TfrmHata::showEvent(QShowEvent* e)
{
    // The time is stamped only when doldur left it empty, so showing the dialog again keeps the
    // first time.
    if (edtZAMAN->text().isEmpty())
        edtZAMAN->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    common::ui::anaPencereyeOrtala(this);
    QDialog::showEvent(e);
}

QStringList TfrmHata::htmlSatirlari() const
{
    const session::Oturum& o = session::oturum();
    // Without properties or a logged-in user, these values become empty strings, so a report can
    // still be built before login.
    const QString company = o.Properties ? o.Properties->Company : QString();
    const QString kod = o.ProgramUser ? o.ProgramUser->CariKodu : QString();
    const QString isim = o.ProgramUser ? o.ProgramUser->Cariisim : QString();
    HataBilgisi h = bilgi();
    // The text field holds its line breaks as CR LF in the report.
    h.metin = memHATA->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return HtmlRapor(h, company, kod, isim);
}

void TfrmHata::btnPOSTAClick()
{
    const QStringList lines = htmlSatirlari();
    session::Oturum& o = session::oturum();
    // When the session has no properties, a default-constructed TProperties owned by `temp`
    // supplies the mail settings, and it is freed when the method returns.
    std::unique_ptr<session::TProperties> temp;
    session::TProperties* props = o.Properties;
    if (!props) {
        temp = std::make_unique<session::TProperties>();
        props = temp.get();
    }
    const session::TProperties::PostaAyarlari p = props->Posta();
    bool ok = false;
    {
        // The wait indicator covers only the send. It closes at the end of this block, before
        // either message box appears.
        session::BeklemeKapsami bekle;
        TMailSend mail(p.sunucu, p.kullanici, p.sifre, props->Company + QStringLiteral(" - Ordamo"));
        mail.port = p.port;
        mail.tls = TMailSend::tlsFromText(p.tls);
        ok = mail.SendMesaj(p.alici, QStringLiteral("Hata Kaydı"), lines);
        // The mail error text goes only to the debug log; the user sees a generic message.
        if (!ok)
            qWarning("Hata raporu gönderilemedi: %s", qPrintable(mail.sonHata()));
    }
    if (ok) {
        common::UyariGoster(QStringLiteral("Hata başarıyla gönderildi"), common::Olumlu);
        // The dialog closes only after a successful send. After a failure it stays open, so the
        // user can save the report or try again.
        accept();
    } else {
        common::UyariGoster(QStringLiteral("Hata gönderilemedi"), common::Dikkat);
    }
}

void TfrmHata::btnKAYDETClick()
{
    const QStringList lines = htmlSatirlari();
    // An empty path, either from a cancelled prompt or from no prompt at all, returns without a
    // message and leaves the dialog open.
    const QString path = kayitYoluSor ? kayitYoluSor() : QString();
    if (path.isEmpty())
        return;
    if (!HtmlKaydet(path, lines)) {
        common::UyariGoster(QStringLiteral("Dosya kaydedilemedi: ") + path, common::Dikkat);
        return;
    }
    // The dialog closes only after HtmlKaydet reports success.
    accept();
}

void TfrmHata::btnDEVAMClick()
{
    accept();
}

void TfrmHata::btnExitClick()
{
    // The dialog is rejected first, so its exec() has finished before the session is ended.
    reject();
    session::OturumuSonlandir();
}

} // namespace content::ui
