/*
 * Sets up order-transfer tests around a watched copy of the embedded ERP and provides helpers that
 * insert waiting orders and build the transfer's inputs. The constructor registers a kernel
 * builder under "Izlenen" that wraps the embedded kernel in IzleyenKernel, and IzleyenKernel wraps
 * each new document in IzleyenBelge. aktarimOrtami picks that name, so transfers run through the
 * watcher. IzleyenBelge forwards every call, logs the pricing calls in order and keeps the lines
 * it creates. At Save it either records a summary into izleyici or throws, depending on izleyici's
 * failure settings.
 */
#include "AktarimFixture.h"

#include "erp/GomuluErp.h"

namespace {

// Every call is forwarded to m_ic. Only LineAt, ConditionLineAt, UseCondition1, UseCondition2 and
// NoCondition are also appended to m_cagrilar, so a test can see which pricing path the transfer
// took and in what order.
class IzleyenBelge : public erp::IBelge {
public:
    IzleyenBelge(std::unique_ptr<erp::IBelge> ic, ErpIzleyici& iz) : m_ic(std::move(ic)), m_iz(iz) {}

    int Tipi() const override { return m_ic->Tipi(); }
    void Prepare(int mod) override { m_ic->Prepare(mod); }
    erp::IBelgeUst& Header() override { return m_ic->Header(); }
    erp::IFatKalem& NewLine(const QString& stokKodu) override
    {
        // The line comes from the inner document, and a pointer to it is kept in creation order so
        // ozet can read its final values at save time. The watcher does not own these lines.
        erp::IFatKalem& k = m_ic->NewLine(stokKodu);
        m_kalemler << &k;
        return k;
    }
    int LineCount() const override { return m_ic->LineCount(); }
    erp::KalemGorunumu LineAt(int sira) override
    {
        m_cagrilar << QStringLiteral("LineAt %1").arg(sira);
        return m_ic->LineAt(sira);
    }
    erp::KalemGorunumu ConditionLineAt(int sira) override
    {
        m_cagrilar << QStringLiteral("ConditionLineAt %1").arg(sira);
        return m_ic->ConditionLineAt(sira);
    }
    void UseCondition1() override
    {
        m_cagrilar << QStringLiteral("UseCondition1");
        m_ic->UseCondition1();
    }
    void UseCondition2() override
    {
        m_cagrilar << QStringLiteral("UseCondition2");
        m_ic->UseCondition2();
    }
    void NoCondition(bool kosulsuz) override
    {
        m_cagrilar << QStringLiteral("NoCondition %1").arg(kosulsuz ? 1 : 0);
        m_ic->NoCondition(kosulsuz);
    }
    QString NewNumber(const QString& seri) override { return m_ic->NewNumber(seri); }

    void Save() override
    {
        // Only the order whose SourceOrderNo equals hataliSiparis fails; with Yok, no order fails.
        const bool hatali = m_iz.hataAni != ErpIzleyici::HataAni::Yok && Header().SourceOrderNo() == m_iz.hataliSiparis;
        // KayittanOnce throws before the inner save, so nothing reaches the ERP and no summary is
        // recorded.
        if (hatali && m_iz.hataAni == ErpIzleyici::HataAni::KayittanOnce)
            throw erp::ErpHatasi(m_iz.hataMetni);
        m_ic->Save();
        // For KayittanSonra the inner save has already written its rows and the summary is
        // recorded before the throw, so a test can check what becomes of rows that already exist.
        m_iz.kaydedilenler << ozet();
        if (hatali)
            throw erp::ErpHatasi(m_iz.hataMetni);
    }

private:
    // Header texts 1..14 and dates 1..5 keep their indexes, which leaves index 0 of both arrays
    // unused. Discounts 1..6 move down to isk[0..5].
    ErpIzleyici::Belge ozet()
    {
        const erp::IBelgeUst& h = m_ic->Header();
        ErpIzleyici::Belge b;
        b.no = h.DocumentNumber();
        b.cari = h.CustomerCode();
        b.plasiyer = h.RepCode();
        b.kaynak = h.SourceOrderNo();
        b.proje = h.ProjectCode();
        for (int i = 1; i <= 14; ++i)
            b.acik[std::size_t(i)] = h.ACIK(i);
        for (int i = 1; i <= 5; ++i)
            b.tarih[i] = h.HeaderDate(i);
        b.kdvDahil = h.VatIncluded();
        b.nakliye = h.FreightAmount();
        for (const erp::IFatKalem* k : m_kalemler) {
            ErpIzleyici::Kalem l;
            l.stok = k->StockCode();
            l.miktar = k->Quantity();
            l.depo = k->WarehouseCode();
            l.erpKodu = k->ErpCode();
            l.erpKodu2 = k->ErpCode2();
            l.erpFiyati = k->ErpPrice();
            l.kdv = k->VatRate();
            l.brut = k->GrossPrice();
            for (int i = 1; i <= 6; ++i)
                l.isk[std::size_t(i - 1)] = k->Discount(i);
            l.odemeGunu = k->PaymentDays();
            l.vade = k->DueDate();
            l.not_ = k->Note();
            l.proje = k->ProjectCode();
            b.kalemler << l;
        }
        b.cagrilar = m_cagrilar;
        return b;
    }

    std::unique_ptr<erp::IBelge> m_ic;
    ErpIzleyici& m_iz;
    QList<erp::IFatKalem*> m_kalemler;
    QStringList m_cagrilar;
};

// Only NewDocument is wrapped; company, query, printer and release calls go straight to the
// embedded kernel.
class IzleyenKernel : public erp::IKernel {
public:
    IzleyenKernel(std::unique_ptr<erp::IKernel> ic, ErpIzleyici& iz) : m_ic(std::move(ic)), m_iz(iz) {}
    std::unique_ptr<erp::ISirket> OpenCompany(int tip, const QString& sirket, const QString& temelSet, const QString& sifre0,
                                              const QString& kullanici, const QString& sifre, int sube) override
    {
        return m_ic->OpenCompany(tip, sirket, temelSet, sifre0, kullanici, sifre, sube);
    }
    std::unique_ptr<erp::IBelge> NewDocument(erp::ISirket& sirket, int tip) override
    {
        return std::make_unique<IzleyenBelge>(m_ic->NewDocument(sirket, tip), m_iz);
    }
    std::unique_ptr<erp::ISorgu> NewQuery(erp::ISirket& sirket) override { return m_ic->NewQuery(sirket); }
    std::unique_ptr<erp::IYazici> NewPrinter(erp::ISirket& sirket) override { return m_ic->NewPrinter(sirket); }
    void Release() override { m_ic->Release(); }

private:
    std::unique_ptr<erp::IKernel> m_ic;
    ErpIzleyici& m_iz;
};

} // namespace

AktarimFixture::AktarimFixture()
{
    // Under these two cards, XY123_K maps to XY123 on transfer. The mapping test turns XY123's
    // list price of 40 into 44 with a customer factor of 1.1.
    run(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) VALUES "
                       "('XY123', 'TAKOZ', 'BREMA', 40, 20), ('XY123_K', 'TAKOZ (KAMPANYA)', 'BREMA', 36, 20)"));
    // The lambda holds this fixture's address, which is why the destructor puts the plain embedded
    // builder back under the same name.
    erp::ErpFabrikasi::kaydet(QStringLiteral("Izlenen"), [this](const erp::ErpOrtami& o) -> std::unique_ptr<erp::IKernel> {
        return std::make_unique<IzleyenKernel>(erp::gomuluKernelOlustur(o), izleyici);
    });
    ayarlar.SERINO = QStringLiteral("S");
}

AktarimFixture::~AktarimFixture()
{
    // Later tests must not reach this fixture's watcher.
    erp::ErpFabrikasi::kaydet(QStringLiteral("Izlenen"), erp::gomuluKernelOlustur);
}

int AktarimFixture::siparisEkle(const Siparis& s)
{
    // The customer code fills both customer columns. An empty representative is stored as NULL,
    // the warehouse is fixed at 1, and the freight flag becomes 1 or 0.
    run(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, muhasebe_onay, "
                       "ISNAKLIYE, NAKLIYE_TUTAR, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, kilitli) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
        {s.cari, s.cari, s.plasiyermi, s.plasiyer.isEmpty() ? QVariant() : QVariant(s.plasiyer), s.muhasebeOnay,
         s.nakliye ? 1 : 0, s.nakliyeTutari, s.not_, s.sube, s.sevkTipi, s.sevkFirma, s.kilitli});
    // The new order's number is taken as the highest one. This holds only while nothing else
    // inserts orders between the two statements.
    const int no = deger(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis")).toInt();
    int sira = 0;
    // Lines are numbered from 1 in list order, all with VAT 20. An empty list gives a header only.
    for (const SiparisKalem& k : s.kalemler)
        run(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                           "isk1, isk2, isk3, isk4, isk5, isk6, kdv_orani, sp_not, DEPO_KODU) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 20, ?, ?)"),
            {no, ++sira, s.cari, k.stok, k.miktar, k.brut, k.isk[0], k.isk[1], k.isk[2], k.isk[3], k.isk[4], k.isk[5],
             k.not_, k.depo});
    return no;
}

orders::AktarimOrtami AktarimFixture::aktarimOrtami(db::Connection* c)
{
    orders::AktarimOrtami o;
    o.baglanti = c ? c : conn.get();
    o.erp = ortam(o.baglanti);
    // This name makes ErpFabrikasi build the watched kernel registered in the constructor.
    o.erp.uygulama = QStringLiteral("Izlenen");
    o.kimlik.AktarimSirketi = QStringLiteral("TERVANA2026");
    o.kimlik.TicarisetUser = QStringLiteral("NETSIS");
    // Settings are copied here, so a test must change ayarlar before calling aktarimOrtami.
    o.ayarlar = ayarlar;
    o.kullaniciKodu = QStringLiteral("OFIS1");
    return o;
}

orders::DetayAktarimGirdisi AktarimFixture::detayGirdisi(int siparisNo)
{
    orders::DetayAktarimGirdisi g;
    g.siparisNo = siparisNo;
    // A fixed series and date keep drawn numbers and header dates predictable. Printing stays off
    // unless a test turns it on.
    g.seri = ayarlar.SERINO;
    g.tarih = QDate(2026, 3, 10);
    g.basim = false;
    return g;
}
