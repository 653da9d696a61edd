/*
 * Fills a fresh company database with the fixed rows the order-window tests check against:
 * representatives, brands, six stock cards, two customer cards, two order headers, the six lines
 * of order 1 and three ledger movements. The fixture calls yukle once on each new connection,
 * before any test body runs. The tests' hand-computed expectations rest on these exact numbers, so
 * changing a value here changes results there. Each table is filled by a single runSql statement.
 */
#pragma once

#include "TestSupport.h"

#include <QString>

// One waiting order as the office sees it, for the order window and its statements:
//   order 1  C001 (card representative P01, price condition K2), written by representative P02,
//            general discounts 10 / 5 / 0, urgent dispatch with ARAS, branch 1, warehouse 10,
//            six lines with hand-picked discounts (line 4 has a fourth discount)
//   order 2  C002, no lines
//   C001 has debit 100 and credit 150 in the ERP.
namespace siparisdetayverisi {

// These numbers match the siparis_no values inserted below. kBosSiparis names the order that has
// no lines.
inline constexpr int kSiparis = 1;
inline constexpr int kBosSiparis = 2;

inline void yukle(db::Connection& c)
{
    using testsupport::runSql;
    runSql(c, QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege'), ('P02', 'Marmara'), "
                             "('P03', 'Karadeniz')"));
    runSql(c, QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('ARVENA'), ('BREMA')"));
    // alis_fiat1 is the purchase price the margin grade sums; with order 1's quantities, the six
    // stock cards add up to 655.
    runSql(c, QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI, alis_fiat1, "
                             "BR1_PAYDA) VALUES "
                             "('FR-100', 'FREN BALATASI ÖN', 'ARVENA', 100, 20, 80, 4), "
                             "('FL-200', 'YAĞ FİLTRESİ', 'BREMA', 45.5, 20, 40, 12), "
                             "('AM-300', 'AMORTİSÖR', 'BREMA', 12.34, 10, 10, 1), "
                             "('DK-400', 'DEBRİYAJ KİTİ', 'ARVENA', 250, 20, 180, 1), "
                             "('BJ-500', 'BUJİ', 'BREMA', 7.99, 20, 5, 10), "
                             "('SL-600', 'SİLECEK', 'BREMA', 19.9, 1, 15, 2)"));
    // C002 gets an empty condition code, which the header query reports as having no price
    // condition.
    runSql(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, CARICARPAN) VALUES "
                             "('C001', 'ŞİŞLİ OTO', 'P01', 'K2', 1.1), ('C002', 'IŞIK OTOMOTİV', 'P02', '', 1)"));
    // The stored totals (845.43, 100, 120, 865.43) differ from what recomputation writes, so the
    // totals tests show the header being rewritten. Note that 865.43 = 845.43 − 100 + 120.
    runSql(c, QStringLiteral(
            "INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, "
            "genel_isk1o, genel_isk2o, genel_isk3o, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, siparis_not, "
            "brut_toplam, iskonto, kdv, genel_toplam) VALUES "
            "(1, 'C001', 'C001', '2026-03-10 09:30:00', 'E', 'P02', 10, 5, 0, 'A', 'ARAS', '1', 10, "
            "'Öğleden önce teslim', 845.43, 100, 120, 865.43), "
            "(2, 'C002', 'C002', '2026-03-11 10:00:00', 'H', NULL, 0, 0, 0, 'N', '', '1', 10, '', 0, 0, 0, 0)"));
    // Each netfiyat is brutfiyat with that line's discounts applied one after another, then
    // rounded to the cent. For example, 45.5 × 0.95 × 0.97 = 41.92825 gives 41.93, and 19.9 × 0.98
    // × 0.99 = 19.30698 gives 19.31.
    runSql(c, QStringLiteral(
            "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, isk3, "
            "isk4, isk5, isk6, kdv_orani, netfiyat) VALUES "
            "(1, 1, 'C001', 'FR-100', 2, 100, 10, 0, 0, 0, 0, 0, 20, 90), "
            "(1, 2, 'C001', 'FL-200', 3, 45.5, 5, 3, 0, 0, 0, 0, 20, 41.93), "
            "(1, 3, 'C001', 'AM-300', 10, 12.34, 0, 0, 0, 0, 0, 0, 10, 12.34), "
            "(1, 4, 'C001', 'DK-400', 1, 250, 0, 0, 0, 12.5, 0, 0, 20, 218.75), "
            "(1, 5, 'C001', 'BJ-500', 7, 7.99, 20, 10, 5, 0, 0, 0, 20, 5.47), "
            "(1, 6, 'C001', 'SL-600', 4, 19.9, 0, 0, 0, 0, 2, 1, 1, 19.31)"));
    // Ledger rows behind the balance: C001 has one debit of 100 and one credit of 150, and C002
    // has a single debit of 70.
    runSql(c, QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, BORC, ALACAK) VALUES "
                             "('C001', '2026-01-05 00:00:00', '2026-02-05 00:00:00', 'FTR-1', 100, 0), "
                             "('C001', '2026-01-20 00:00:00', '2026-01-20 00:00:00', 'TAH-1', 0, 150), "
                             "('C002', '2026-01-20 00:00:00', '2026-01-20 00:00:00', 'FTR-9', 70, 0)"));
}

} // namespace siparisdetayverisi
