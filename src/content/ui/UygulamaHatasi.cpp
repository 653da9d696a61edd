#include "UygulamaHatasi.h"

#include "TfrmHata.h"
#include "common/Utils.h"
#include "common/ui/AnaPencere.h"
#include "content/HataRaporu.h"
#include "session/Bekleme.h"
#include "session/DataModule.h"
#include "session/Oturum.h"

#include "common/DialogHost.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

namespace content::ui {

namespace {

std::function<void(TfrmHata&)>& gosterici()
{
    static std::function<void(TfrmHata&)> f;
    return f;
}

QString aktifFormAdi()
{
    QWidget* w = QApplication::activeWindow();
    if (!w)
        w = QApplication::activeModalWidget();
    if (!w)
        return {};
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

void setHataPenceresiGosterici(std::function<void(TfrmHata&)> f)
{
    gosterici() = std::move(f);
}

void UygulamaHatasi(QObject* sender, const QString& sinif, const QString& metin)
{
    // 1. The wait window never stays over a report, however many scopes opened it.
    if (auto* h = session::beklemeHost())
        while (h->acikMi())
            h->gizle();
    // 2. Which window the user was in.
    const QString formAdi = aktifFormAdi();

    // 3. A lost connection is repaired silently (or the session ends): no log line, no window.
    session::Oturum& o = session::oturum();
    if (o.DataModul && session::HataKontrol(metin)) {
        o.DataModul->BaglantiKontrol();
        return;
    }

    // 4. One line in the program's log.
    if (!LogYaz(LogSatiri(QDateTime::currentDateTime(), formAdi, sinif, metin)))
        qWarning("Hata günlüğü yazılamadı: %s", qPrintable(LogDosyasi()));

    // 5. The report window.
    TfrmHata frm(common::ui::anaPencere());
    HataBilgisi h;
    h.gonderen = sender ? QString::fromLatin1(sender->metaObject()->className()) : QString();
    h.sinif = sinif;
    QWidget* ana = common::ui::anaPencere();
    h.baslik = ana ? ana->windowTitle() : QString();
    h.versiyon = common::DosyaVersiyonu();
    h.metin = HataAciklamasi(metin);
    frm.doldur(h);
    QApplication::beep();
    if (gosterici())
        gosterici()(frm);
    else
        frm.exec();
}

void UygulamaHatasi(QObject* sender, const std::exception& e)
{
    // A lost connection of the data layer counts as lost whatever its words.
    if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && d->connectionLost()) {
        session::Oturum& o = session::oturum();
        if (o.DataModul) {
            if (auto* h = session::beklemeHost())
                while (h->acikMi())
                    h->gizle();
            // A reopened connection is silent, but a write it cost is not: the user must know.
            if (o.DataModul->BaglantiKontrol() && d->writeRefused())
                common::UyariGoster(kYazmaKaydedilmedi, common::Dikkat);
            return;
        }
    }
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    UygulamaHatasi(sender, SinifAdi(e), d ? d->message() : QString::fromUtf8(e.what()));
}

bool OlayKorumasi(QObject* receiver, const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        UygulamaHatasi(receiver, e);
    } catch (...) {
        UygulamaHatasi(receiver, QStringLiteral("Bilinmeyen"), QStringLiteral("Bilinmeyen bir hata oluştu."));
    }
    return false;
}

} // namespace content::ui
