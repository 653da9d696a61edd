/*
 * Keeps running totals over the rows in order: T sums the amounts, A sums each amount times its
 * days from the base date, and each row's average day count is A divided by T. Deleting a row or
 * changing the base date zeroes both and replays every remaining row.
 */
#include "VadeHesabi.h"

namespace accounts {

using basket::Ondalik;

void VadeHesabi::ac()
{
    m_satirlar.clear();
    m_T = Ondalik();
    m_A = Ondalik();
}

void VadeHesabi::hesapla(VadeSatiri& s)
{
    m_T = m_T + s.VD_TUTAR;
    s.VD_TOPLAM = m_T;
    // Whole days; negative when the amount fell due before the base date.
    const long long g = m_baz.daysTo(s.VD_VADE);
    // Example: 100 due in 10 days and 300 due in 20 give A = 7000 and T = 400, so 17.5 rounds to
    // 18.
    m_A = m_A + Ondalik::tamsayi(g) * s.VD_TUTAR;
    // Half a day goes to the even neighbour.
    const auto gun = Ondalik::bol(m_A, m_T, 0);
    s.VD_GUN = gun ? int(gun->toDouble()) : 0;
    s.VD_ORTVADE = m_baz.addDays(s.VD_GUN);
    toplam = m_T;
    ortGun = s.VD_GUN;
    ortVade = s.VD_ORTVADE;
}

bool VadeHesabi::ekle(const QDate& vade, const Ondalik& tutar)
{
    if (tutar <= Ondalik())
        return false;
    VadeSatiri s;
    s.INC_KEYNO = ++m_sayac;
    s.VD_VADE = vade;
    s.VD_TUTAR = tutar;
    hesapla(s);
    m_satirlar << s;
    return true;
}

void VadeHesabi::yenidenHesapla()
{
    m_T = Ondalik();
    m_A = Ondalik();
    for (VadeSatiri& s : m_satirlar)
        hesapla(s);
}

bool VadeHesabi::sil(int i)
{
    if (i < 0 || i >= m_satirlar.size())
        return false;
    m_satirlar.removeAt(i);
    yenidenHesapla();
    return true;
}

void VadeHesabi::bazDegistir(const QDate& baz)
{
    m_baz = baz;
    yenidenHesapla();
}

} // namespace accounts
