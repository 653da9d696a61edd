#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
class ProcedureCatalog;
}

namespace companydb {

// ap_SiparisKaydetDepo (the order from the basket) and the ageing procedures ap_GetYaslandirma,
// ap_GetYaslandirmaRNK and ap_BolgeYaslandirmaListesi, which need more than SQL.
void installSiparisHesapProcedures(db::ProcedureCatalog& catalog);

namespace siparis {

// Points of the order's transaction at which a test can break in: after the header row, just
// before the commit, just after it. A test uses them to fail the call or to drop the
// connection there; the program never sets one.
enum class Asama { BaslikYazildi, OnayOncesi, OnaySonrasi };
using Kanca = std::function<void(db::Connection&, Asama)>;
void setKayitKancasi(Kanca kanca);

// Texts of the refusals of the procedure (they reach the user after "Sipariş Kaydedilemedi ").
inline const QString kSeciliSatirYok = QStringLiteral("Sepette sipariş için işaretlenmiş ürün bulunmamaktadır.");
inline const QString kNotCokUzun = QStringLiteral("Sipariş notu en fazla 280 karakter olabilir.");
inline const QString kCariYok = QStringLiteral("Cari kart bulunamadı: ");
inline const QString kFaturaKilitli = QStringLiteral("Müşteri Fatura işlemlerine kilitli");
inline const QString kTumKilitli = QStringLiteral("Müşteri Tüm işlemlere Kilitli");
inline constexpr int kNotUzunlugu = 280;

} // namespace siparis

// The age bucket of a debt in the region ageing list by days past its due date:
// 0 for up to 0 days ([-60..0] and anything not due), then [1..15], [16..30], [31..45],
// [46..90] and [91..9999].
int bolgeDilimi(int gecenGun);

} // namespace companydb
