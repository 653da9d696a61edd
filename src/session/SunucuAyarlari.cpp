/*
 * Loads the server-side settings row into TProperties and the main-window structures, and answers
 * the smaller queries the session screen needs: exchange rates, branches, the representative card,
 * the passive-program check and the representative list. AyarlarYukle reads one row of tb_ayarlar
 * column by column in a fixed order and calls SubeleriYukle partway through. EkranHazirla then
 * derives display settings from the filled properties, so it gives meaningful results only after
 * AyarlarYukle has run. Each function takes an open db::Connection and runs its own query.
 */
#include "SunucuAyarlari.h"

#include "ProgramUser.h"
#include "Properties.h"
#include "common/Utils.h"
#include "db/Connection.h"

namespace session {

void AyarlarYukle(db::Connection& c, TProperties& p, AnaEkranAyarlari& out)
{
    // Only the first row is used; with no row, p and out are left untouched and satirVar stays
    // false.
    db::Query q = c.query(QStringLiteral("select * from tb_ayarlar"));
    q.exec();
    if (!q.next())
        return;
    // satirVar is set before any column is read, so a caller can tell that a row existed even if a
    // later column throws.
    out.satirVar = true;
    // The helpers look columns up by name on the current row and convert each value as s, b, i and
    // f need it.
    auto s = [&](const char* col) { return q.value(QString::fromLatin1(col)).toString(); };
    auto b = [&](const char* col) { return q.value(QString::fromLatin1(col)).toBool(); };
    auto i = [&](const char* col) { return q.value(QString::fromLatin1(col)).toInt(); };
    auto f = [&](const char* col) { return q.value(QString::fromLatin1(col)).toDouble(); };
    auto eh = [&](const char* col) { return q.value(QString::fromLatin1(col)).isE(); };

    p.katalogAdresi = s("teccat_adres");
    p.vtHostName = s("VTSUNUCU_ADRES");
    p.vtUserName = s("VTSUNUCU_USER");
    // The database password column is stored in coded form and passes through common::MetinCoz
    // before it is kept.
    p.vtPassword = common::MetinCoz(s("VTSUNUCU_PASSWORD"));
    p.AktarimSirketi = s("vtsunucu_dbase");
    p.SeriNo = s("SERINO");
    p.Versiyon = s("VERSIYON");
    p.IskKolon1 = s("ISK1NAME");
    p.IskKolon2 = s("ISK2NAME");
    p.IskKolon3 = s("ISK3NAME");
    p.IskKolon4 = s("ISK4NAME");
    p.IskKolon5 = s("ISK5NAME");
    p.IskKolon6 = s("ISK6NAME");
    p.IskKolon7 = s("ISK7NAME");
    p.DovizVisible = b("DOVIZ_ISVISIBLE");
    p.IsHesapPassword = b("HDOKUM_ISPASSWORD");
    p.IsIrsaliye = b("ISIRSALIYE");
    p.FaturaKilit = b("FATURA_KILIT");
    p.FaturaMesaj = s("FATURA_MESAJ");
    p.TumKilit = b("TUM_KILIT");
    p.TumMesaj = s("TUM_MESAJ");
    p.IsSepetSorgu = b("ISSEPETSORGU");
    p.IsPrintCheck = b("ISPRINTCHECK");
    p.Company = s("PRG_BASLIK");
    p.MinSiparisGelsin = b("ISMINSIPARIS");
    p.IsPlasiyerChange = b("ISPLSCHANGE");
    p.SiparisLimitAktif = b("IS_SIPARISLIMIT");
    p.SiparisLimitTutar = f("SIPARIS_LIMITTUTAR");
    p.SiparisLimitMesaj = s("SIPARIS_LIMITMESAJ");
    p.KargoLimitTutar = f("KARGO_LIMITTUTAR");
    p.KargoLimitMesaj = s("KARGO_LIMITMESAJ");
    p.IrsaliyeOzelBasim = b("IRSALIYE_OZELDIZAYN");
    p.KdvDahil = b("KDVDAHIL");
    p.SiparisBakiyeGorunsun = b("ISSIPARISBAKIYE");
    p.WebOem = b("WEBOEM");
    p.BannerSure = i("BANNER_SURE");
    // The repeat count has a floor of 100: a stored 40 becomes 100 and a stored 250 stays 250. The
    // same value goes to all three banners.
    const int tekrar = qMax(100, i("BANNER_TEKRAR"));
    p.BannerLeftTekrar = tekrar;
    p.BannerRightTekrar = tekrar;
    p.FootherTekrar = tekrar;
    p.YYaziTekrar = i("YAZI_TEKRAR");
    p.YaziHizi = i("YAZIHIZI");
    p.Vade_UyariSistemi = b("VADE_UYARI");
    p.Vade_AltLimit = f("VADE_ALTLIMIT");
    p.Vade_GecmisGun = i("VADE_GECMISGUN");
    p.Vade_Mesaj = s("VADE_MESAJ");
    p.BakiyeTakibi = b("ISBAKIYETAKIBI");
    p.KalemNot = b("ISKALEMNOT");
    p.CokluCari = b("COKLUCARI");
    p.ProjeKodu = s("PROJE_KODU");
    p.ProjeAktif = b("IS_PROJE");
    p.MuadilVarYok = b("MUADILVARYOK");
    p.EkrarKarartma = b("EKRAN_KARARTMA");
    p.MuadilUygulama = b("MUADIL_AYRIEKRAN");
    p.IsCokluSube = b("IS_COKLUSUBE");
    p.PuanUygulamasi = b("PUAN_AKTIF");
    p.PuanDeger = b("PUAN_URUN");
    p.SiparisDegisim = b("SIPARIS_DEGISIM");
    p.SiparisIskontoDegistiremesin = b("SIPARIS_ISKONTODEGISTIREMESIN");
    p.PosExternal = b("SANALPOS_EXTERNAL");
    p.CekSenetBugunUyari = b("CEKSENET_BUGUN_UYARI");
    p.IadeUrl = s("IADEURL");
    p.SepetRehber_HizliCari = b("SEPET_HIZLICARI");
    p.AylikBorcGoster = b("AYLIKBORC_GOSTER");
    p.StokDurum = i("STOKBAKIYECOLON");
    p.StokDurumCaption = s("STOKBAKIYECAPTION1");
    p.StokDurumCaption1 = s("STOKBAKIYECAPTION2");
    p.StokDurumCaption2 = s("STOKBAKIYECAPTION3");
    p.StokDurumCaption3 = s("STOKBAKIYECAPTION4");
    p.KampanyaSekmesi = b("ISKAMPANYA");
    p.KampanyaWeAdres = s("KAMPANYA_ADRES");
    p.DuyuruWebAdres = s("DUYURU_ADRES");
    p.SanalPos = b("SANALPOS_ISACTIVE");
    p.SanalPosUrl = s("SANALPOS_WEB_ADRESYENI");

    // Read by name though unused here: the row must carry them.
    for (const char* col : {"WEBADRESI", "KMPISKONTOSU", "CEPISKNAME", "IS_KARGOLIMIT", "AKTARIM_TIPI", "DEK_SERINO",
                            "IS_AKTARIM", "MUADILCOKLUEKLEME"})
        q.value(QString::fromLatin1(col));
    // Yaslandirma is set here from YASLANDIRMA and set again below from YASLANDIRMACIKSIN, so when
    // both are read, the later value wins.
    p.Yaslandirma = b("YASLANDIRMA");

    out.ISKATALOG = b("ISKATALOG");
    out.KATALOG_NAME = s("KATALOG_NAME");
    out.PRG_BILGI = s("PRG_BILGI");
    out.SEPET_KARSILANABILIR = b("SEPET_KARSILANABILIR");
    out.KATALOG_GORUNUM = b("KATALOG_GORUNUM");
    // KATALOG_GORUNUM was filled just above, so the dereference has a value. When it is false,
    // AramaProseduru keeps whatever it held before.
    if (*out.KATALOG_GORUNUM)
        p.AramaProseduru = QStringLiteral("ap_ListeNew");
    const char* renkler[] = {"RENK1", "RENK2", "RENK3"};
    for (int r = 0; r < 3; ++r) {
        const db::Value v = q.value(QString::fromLatin1(renkler[r]));
        // The outer optional marks that the column was read, and the inner one is empty for NULL;
        // a NULL RENK2 gives RENK[1] holding an empty optional.
        out.RENK[r] = v.isNull() ? std::optional<int>() : std::optional<int>(v.toInt());
    }
    out.IADE_AKTIF = b("IADE_AKTIF");
    const db::Value resim = q.value(QStringLiteral("POS_IMAGE"));
    // A NULL or empty picture leaves POS_IMAGE unset rather than storing an empty array.
    if (!resim.isNull() && !resim.toByteArray().isEmpty())
        out.POS_IMAGE = resim.toByteArray();

    // The branches come after the plain columns and before the E/H flags.
    out.subeler = SubeleriYukle(c, p.IsCokluSube);

    p.SeriOtomatik = eh("SERIOTOGELSIN");
    p.MuhasebeOnay = eh("MUHASEBEONAY");
    p.Yaslandirma = eh("YASLANDIRMACIKSIN");
    p.MuadilGelsin = eh("MUADILGELSIN");
    p.SiparisUyarisi = eh("SIPARIS_UYARISI");
    out.MUSTERIISIM = eh("MUSTERIISIM");
    out.YURUYENYAZI = eh("YURUYENYAZI");
    out.ALTBANNER = eh("ALTBANNER");
    out.FIYATSEKMESI = eh("FIYATSEKMESI");
    out.USTBANNER = eh("USTBANNER");
}

double DovizKuruGetir(db::Connection& c, int dovizId)
{
    // The currency id is bound as a parameter rather than spliced into the text.
    db::Query q = c.query(QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"));
    q.bind(QStringLiteral("DOVIZ_ID"), dovizId).exec();
    // An unknown currency id gives 0.0, which DovizKuruMetni shows as ",0000".
    return q.next() ? q.value(QStringLiteral("DOVIZ_DEGER")).toDouble() : 0.0;
}

QString DovizKuruMetni(double value)
{
    // Traced: 1.5 gives "1.5000" and then "1,5000"; 0.25 gives "0.2500", then ".2500", then
    // ",2500"; -0.5 gives "-0.5000", then "-.5000", then "-,5000".
    QString t = QString::number(value, 'f', 4);
    // "##.0000": no digit is forced before the separator.
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    t.replace(u'.', u',');
    return t;
}

QList<Sube> SubeleriYukle(db::Connection& c, bool cokluSube)
{
    // With several branches, every row of TB_SUBELER is listed; otherwise the branch columns of
    // TB_AYARLAR are used.
    db::Query q = c.query(cokluSube ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                                    : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR"));
    q.exec();
    QList<Sube> out;
    while (q.next()) {
        Sube s;
        s.caption = q.value(QStringLiteral("SUBE_ADI")).toString();
        const QString depo = q.value(QStringLiteral("DEPO_KODU")).toString();
        // The codes are joined with no separator, so SUBE_KODU "1" and DEPO_KODU "05" give "105"
        // and a tag of 5; a non-numeric depot code gives a tag of 0.
        s.value = q.value(QStringLiteral("SUBE_KODU")).toString() + depo;
        s.tag = depo.trimmed().toInt();
        out << s;
    }
    return out;
}

std::optional<TemsilciBilgisi> TemsilciBilgisiYukle(db::Connection& c, const QString& kod)
{
    db::Query q = c.query(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"));
    q.bind(QStringLiteral("KOD"), kod).exec();
    // An unknown representative code gives nullopt rather than an empty card.
    if (!q.next())
        return std::nullopt;
    return TemsilciBilgisi{q.value(QStringLiteral("ACIKLAMA")).toString(), q.value(QStringLiteral("CEPTEL")).toString(),
                           q.value(QStringLiteral("EMAIL")).toString()};
}

EkranAyarlari EkranHazirla(db::Connection& c, const TProperties& p, const TProgramUser& u, const QDate& bugun)
{
    EkranAyarlari e;
    e.stokDurumBasliklari << p.StokDurumCaption << p.StokDurumCaption1 << p.StokDurumCaption2 << p.StokDurumCaption3;
    e.iskontoBasliklari << p.IskKolon1 << p.IskKolon2 << p.IskKolon3 << p.IskKolon4 << p.IskKolon5 << p.IskKolon6
                        << p.IskKolon7;
    e.sanalPosGorunur = p.SanalPos;
    e.bugun = bugun;
    // For any day in year Y, the order range runs from 1 January of Y-1 to 31 December of Y, and
    // the year range covers Y alone.
    e.siparisBaslangic = QDate(bugun.year() - 1, 1, 1);
    e.siparisBitis = QDate(bugun.year(), 12, 31);
    e.yilBaslangic = QDate(bugun.year(), 1, 1);
    e.yilBitis = QDate(bugun.year(), 12, 31);
    e.aracMarkaGorunur = p.FAracMarka;
    // The mobile-phone column is shown only in a representative session.
    e.cepKolonuGorunur = u.plasiyerOturumu();
    // The rates are queried only when the currency display is on; otherwise both texts stay empty
    // and dovizGorunur stays false.
    if (p.DovizVisible) {
        e.dovizGorunur = true;
        e.euroMetni = DovizKuruMetni(DovizKuruGetir(c, p.EuroID));
        e.dolarMetni = DovizKuruMetni(DovizKuruGetir(c, p.DolarID));
    }
    // The flag is inverted: with MuadilVarYok off, a single legend is used.
    e.muadilTekLejant = !p.MuadilVarYok;
    // The icon map is filled only for the old icon set; otherwise it stays empty.
    if (p.EskiIconlar) {
        e.eskiIkonlar = {{QStringLiteral("btnArama"), 1},        {QStringLiteral("btnSepet"), 3},
                         {QStringLiteral("btnSiparis"), 7},      {QStringLiteral("btnStok"), 21},
                         {QStringLiteral("btnKampanya"), 8},     {QStringLiteral("btnTaccat"), 22},
                         {QStringLiteral("btnFinans"), 17},      {QStringLiteral("btnSanalPos"), 12},
                         {QStringLiteral("btnKataloglar"), 6},   {QStringLiteral("btnIstekSikayet"), 23},
                         {QStringLiteral("btnPlasiyer"), 18},    {QStringLiteral("btnSatisDestek"), 19},
                         {QStringLiteral("btnIade"), 25}};
    }
    return e;
}

std::optional<QString> ProgramAktifMi(db::Connection& c, int kullaniciTipi)
{
    // Office users are never blocked; any type other than Musteri or Plasiyer also passes, because
    // pasif stays false for it.
    if (kullaniciTipi == Ofis)
        return std::nullopt;
    db::Query q = c.query(
        QStringLiteral("SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    // A NULL switch counts as "not passive" like every other flag of the row.
    bool pasif = false;
    if (kullaniciTipi == Musteri)
        pasif = q.value(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE")).toBool();
    else if (kullaniciTipi == Plasiyer)
        pasif = q.value(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE")).toBool();
    if (!pasif)
        return std::nullopt;
    // A NULL message is returned as an empty string that still counts as a value, so the caller
    // still treats the program as passive.
    return q.value(QStringLiteral("PROGRAMPASSIVE_MESSAGE")).toString();
}

QStringList PlasiyerListesiYukle(db::Connection& c)
{
    // GROUP BY collapses the repeated codes, and ISNULL filters out both NULL and empty codes; the
    // result is each distinct code in ascending order. The PLS1 alias is not read below.
    db::Query q = c.query(QStringLiteral("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE "
                                         "ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(QStringLiteral("PLASIYER_KODU")).toString();
    return out;
}

} // namespace session
