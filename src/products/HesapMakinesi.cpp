/*
 * A four-function calculator on basket::Ondalik values driven one key at a time. tus() edits the
 * display text, and on an operator or '=' hesapla() folds the display into the accumulator
 * m_birikim using the pending operator m_islem. m_yeniSayi marks that the next digit starts a new
 * number. Errors replace the display with a message until the next key.
 */
#include "HesapMakinesi.h"

namespace products {

using basket::Ondalik;

QString HesapMakinesi::metin(const Ondalik& o)
{
    QString s = o.toString();
    // Results are shown with a decimal comma: 0.5 becomes "0,5".
    s.replace(u'.', u',');
    return s;
}

Ondalik HesapMakinesi::ekranDegeri() const
{
    const auto v = Ondalik::parse(m_ekran);
    // Text that does not parse, such as an error message, gives a default-constructed value.
    return v ? *v : Ondalik();
}

void HesapMakinesi::temizle()
{
    m_ekran = QStringLiteral("0");
    m_birikim = Ondalik();
    m_islem = QChar();
    m_yeniSayi = true;
    m_hata = false;
}

void HesapMakinesi::hataGoster(const QString& mesaj)
{
    temizle();
    m_ekran = mesaj;
    m_hata = true;
}

void HesapMakinesi::hesapla()
{
    const Ondalik b = ekranDegeri();
    std::optional<Ondalik> r = b;
    // With no pending operator the display value itself becomes the accumulator.
    switch (m_islem.unicode()) {
    case u'+': r = Ondalik::topla(m_birikim, b); break;
    case u'-': r = Ondalik::cikar(m_birikim, b); break;
    case u'*': r = Ondalik::carp(m_birikim, b); break;
    case u'/':
        if (b.sifirMi()) {
            hataGoster(kSifiraBolme);
            return;
        }
        // Division is asked for 10 digits of precision, e.g. 1 / 3 shows "0,3333333333".
        r = Ondalik::bol(m_birikim, b, 10);
        break;
    default: break;
    }
    // An empty result is treated as overflow and shown as kTasma.
    if (!r) {
        hataGoster(kTasma);
        return;
    }
    m_birikim = *r;
    m_ekran = metin(*r);
}

void HesapMakinesi::tus(QChar t)
{
    if (m_hata && t != u'C')
        temizle();
    if (t.isDigit()) {
        if (m_yeniSayi || m_ekran == QLatin1String("0"))
            m_ekran.clear();
        // Digits beyond 20 characters are ignored.
        if (m_ekran.size() < 20)
            m_ekran += t;
        m_yeniSayi = false;
        return;
    }
    switch (t.unicode()) {
    case u',':
    case u'.':
        // A comma typed at the start of a number gives "0,"; a second comma is ignored.
        if (m_yeniSayi) {
            m_ekran = QStringLiteral("0");
            m_yeniSayi = false;
        }
        if (!m_ekran.contains(u','))
            m_ekran += u',';
        return;
    case u'\b':
        // Backspace only edits a number being typed; a result stays as it is.
        if (!m_yeniSayi) {
            m_ekran.chop(1);
            if (m_ekran.isEmpty() || m_ekran == QLatin1String("-"))
                m_ekran = QStringLiteral("0");
        }
        return;
    case u'C':
        temizle();
        return;
    case u'%': {
        // A percentage of the first operand: 200 + 10 % → 200 + 20.
        const auto taban = m_islem.isNull() ? std::optional<Ondalik>(ekranDegeri())
                                            : Ondalik::carp(m_birikim, ekranDegeri());
        // With no pending operator: 50 % shows "0,5".
        const auto yuzde = taban ? Ondalik::bol(*taban, Ondalik::tamsayi(100), 10) : std::nullopt;
        if (!yuzde) {
            hataGoster(kTasma);
            return;
        }
        m_ekran = metin(*yuzde);
        m_yeniSayi = true;
        return;
    }
    case u'+':
    case u'-':
    case u'*':
    case u'/':
        // Two operators in a row only replace the pending one; otherwise the first sets the
        // accumulator and later ones chain: 2 + 3 * shows 5.
        if (!m_yeniSayi || m_islem.isNull())
            m_islem.isNull() ? void(m_birikim = ekranDegeri()) : hesapla();
        // After a failed calculation no operator stays pending.
        if (!m_hata)
            m_islem = t;
        m_yeniSayi = true;
        return;
    case u'=':
        if (!m_islem.isNull())
            hesapla();
        m_islem = QChar();
        m_yeniSayi = true;
        return;
    default:
        return;
    }
}

} // namespace products
