/*
 * Builds the shared test database and the helpers that tests use to reach the ERP layer. The
 * constructor opens a connection to a temporary company database and seeds it with salespeople,
 * brands, products, two customers, condition K2 and three branch parameter rows. ortam wraps a
 * connection into an environment whose print target records each report in basilanlar. ac creates
 * a kernel and opens a branch's company through it. siparis calls ac first if no kernel exists,
 * then fills and saves a customer order through the document interface.
 */
#include "ErpFixture.h"

// conn is initialised from tdb, so tdb must stay declared before conn in the class for this to see
// an open database.
ErpFixture::ErpFixture() : conn(tdb.open())
{
    run(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P01', 'Ege'), ('P02', 'Marmara')"));
    run(QStringLiteral("INSERT INTO TB_MARKA (MARKA) VALUES ('ARVENA'), ('BREMA')"));
    run(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) VALUES "
                       "('FR-100', 'FREN BALATASI ÖN', 'ARVENA', 200, 20), "
                       "('FL-200', 'YAĞ FİLTRESİ', 'BREMA', 50, 20), "
                       "('YG-300', 'MOTOR YAĞI 5W30', 'BREMA', 80, 10)"));
    run(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, VADE_GUNU) VALUES "
                       "('C001', 'ŞİŞLİ OTO', 'P01', 'K2', 30), ('C002', 'IŞIK OTOMOTİV', 'P02', '', 45)"));
    // K2 has an every-brand row (empty MARKA) at 2 % with term 0 and an ARVENA row at 5 % with 60
    // days; C002's empty KOSUL_KODU leaves it without a condition.
    run(QStringLiteral("INSERT INTO TB_KOSUL (KOSUL_KODU, MARKA, ISK_ORANI, VADE_GUNU) VALUES "
                       "('K2', '', 2, 0), ('K2', 'ARVENA', 5, 60)"));
    run(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'E'), (1, 'H'), (2, NULL)"));
}

erp::ErpOrtami ErpFixture::ortam(db::Connection* c) const
{
    erp::ErpOrtami o;
    // A null c falls back to the fixture's own connection; the concurrency tests pass their own
    // connections instead.
    o.baglanti = c ? c : conn.get();
    o.firmaUnvan = QStringLiteral("Tervana Otomotiv");
    // ortam is const, hence the const_cast; reports are recorded rather than printed, so tests
    // inspect basilanlar.
    o.yazdir = [this](const reports::Rapor& r) { const_cast<ErpFixture*>(this)->basilanlar << r; };
    return o;
}

void ErpFixture::ac(int sube)
{
    kernel = erp::ErpFabrikasi::olustur(ortam());
    sirket = kernel->OpenCompany(0, QStringLiteral("TERVANA2026"), QStringLiteral("TEMELSET"), {}, QStringLiteral("NETSIS"),
                                 QStringLiteral("gizli"), sube);
}

QString ErpFixture::siparis(const QString& cari, const QList<Kalem>& kalemler, const QString& no)
{
    if (!kernel)
        ac();
    auto belge = kernel->NewDocument(*sirket, erp::btMusteriSiparisi);
    belge->Prepare(0);
    erp::IBelgeUst& ust = belge->Header();
    ust.DocumentNumber(no);
    ust.CustomerCode(cari);
    // All five header date slots get the same fixed time, so saved orders and printed dates are
    // reproducible.
    for (int i = 1; i <= 5; ++i)
        ust.HeaderDate(i, tarih());
    belge->NoCondition(true);
    for (const Kalem& k : kalemler) {
        erp::IFatKalem& l = belge->NewLine(k.stok);
        l.Quantity(k.miktar);
        // The view of the last line, which is the one just added, supplies the price that is then
        // set explicitly as its ERP price.
        l.ErpPrice(belge->LineAt(belge->LineCount() - 1).ErpPrice);
        l.GrossPrice(k.brut);
        for (int i = 0; i < k.iskontolar.size(); ++i)
            l.Discount(i + 1, k.iskontolar[i]);
        l.WarehouseCode(1);
    }
    belge->Save();
    // The number is read back after Save, so a caller that passed an empty no still learns the
    // number the order was stored under.
    return belge->Header().DocumentNumber();
}
