#pragma once

#include "SepetFixture.h"
#include "products/UrunBaglami.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QStringList>

namespace uruntest {

// The main window's side for the product windows: records every action it is asked for.
class KayitliBaglam : public products::UrunBaglami {
public:
    explicit KayitliBaglam(sepettest::SepetVeritabani& v) : m_v(v) {}
    db::Connection& baglanti() override { return *m_v.conn; }
    basket::SepetKullanicisi kullanici() const override { return k; }
    catalogue::KatalogAyarlari ayarlar() const override { return a; }
    bool oturumAcik() const override { return acik; }

    void siparisEkle(const QString& s, const QString& y) override { eylemler << QStringLiteral("sepet:") + s + u':' + y; }
    void esdegerGoster(int m, const QString& k) override { eylemler << QStringLiteral("muadil:%1:").arg(m) + k; }
    void resimGoster(const QString& s, const QString&, const products::ResimListesi& l) override
    {
        // Only the picture list's size is recorded, not its entries.
        eylemler << QStringLiteral("resim:%1:%2").arg(s).arg(l.size());
    }
    void stokHareket(const QString& s, const QString&) override { eylemler << QStringLiteral("hareket:") + s; }
    void cariStokHareket(const QString& s, const QString&) override { eylemler << QStringLiteral("carihareket:") + s; }
    void tamamlayiciAra(const QString& k) override { eylemler << QStringLiteral("tamamlayici:") + k; }
    void muadilAra(const QString& k) override { eylemler << QStringLiteral("muadilara:") + k; }

    // A customer user by default; tests can replace it.
    basket::SepetKullanicisi k = sepettest::SepetVeritabani::musteri();
    catalogue::KatalogAyarlari a;
    bool acik = true;
    QStringList eylemler;

private:
    sepettest::SepetVeritabani& m_v;
};

// Types text of any letters (QTest's key clicks know ASCII only).
inline void yaz(QWidget* w, const QString& metin)
{
    for (QChar c : metin) {
        // Key code 0 with the character as the event text, so text widgets insert the character
        // whatever key it would come from.
        QKeyEvent bas(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &bas);
        QKeyEvent birak(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &birak);
    }
}

} // namespace uruntest
