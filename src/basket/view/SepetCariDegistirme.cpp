/*
 * Moves a basket's lines from the session's customer to another customer code. The constructor
 * copies the current code and name once, so the move always starts from the customer that was
 * current when the object was built. yeniKodKontrol looks the new code up in TB_CARISABIT. When
 * the user carries a representative code, the lookup is limited to customers with that
 * PLASIYER_KODU. degistir reuses that lookup before it asks for confirmation and runs
 * ap_SepetCariDegisim.
 */
#include "SepetCariDegistirme.h"

#include "common/DialogHost.h"
#include "db/Connection.h"
#include "session/ProgramUser.h"

namespace basketview {

SepetCariDegistirme::SepetCariDegistirme(db::Connection& c, const session::TProgramUser& u, bool tumSepet)
    : m_c(c), m_u(u), m_eskiKod(u.CariKodu), m_eskiIsim(u.Cariisim), m_tumSepet(tumSepet)
{
}

std::optional<QString> SepetCariDegistirme::yeniKodKontrol(const QString& kod) const
{
    // A blank or whitespace-only code returns nothing without a query.
    const QString k = kod.trimmed();
    if (k.isEmpty())
        return std::nullopt;
    QStringList satirlar{QStringLiteral("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD")};
    // The representative filter line and its bind below use the same test, so the placeholder and
    // its value stay in step.
    const bool kisitli = !m_u.CariPlasiyerKodu.isEmpty();
    if (kisitli)
        satirlar << QStringLiteral("AND PLASIYER_KODU =:PLASIYERKODU");
    db::Query q = m_c.query(satirlar);
    q.bind(QStringLiteral("CARIKOD"), k);
    if (kisitli)
        q.bind(QStringLiteral("PLASIYERKODU"), m_u.CariPlasiyerKodu);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.value(QStringLiteral("CARI_ISIM")).toString();
}

bool SepetCariDegistirme::degistir(const QString& yeniKod)
{
    const QString k = yeniKod.trimmed();
    // The comparison ignores case, so typing "abc" when the old code is "ABC" counts as the same
    // customer and is refused.
    if (k.isEmpty() || k.compare(m_eskiKod, Qt::CaseInsensitive) == 0) {
        common::UyariGoster(mesaj::yeniCariKod, common::Dikkat);
        return false;
    }
    if (!yeniKodKontrol(k)) {
        common::UyariGoster(mesaj::cariBulunamadi, common::Dikkat);
        return false;
    }
    if (!common::SorguSor(mesaj::aktarimOnayi))
        return false;
    db::Query q = m_c.query(QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"));
    q.bind(QStringLiteral("EskiCariKod"), m_eskiKod)
        .bind(QStringLiteral("YeniCariKod"), k)
        .bind(QStringLiteral("PLASIYERKODU"), m_u.KullaniciKodu)
        .bind(QStringLiteral("TumSepet"), m_tumSepet)
        .exec();
    return true;
}

} // namespace basketview
