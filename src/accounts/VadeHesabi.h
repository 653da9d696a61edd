#pragma once

#include "basket/Ondalik.h"

#include <QDate>
#include <QList>

namespace accounts {

// One entered amount of the average due-date calculator.
struct VadeSatiri {
    int INC_KEYNO = 0;             // running entry number, from 1
    QDate VD_VADE;                 // due date of the amount
    basket::Ondalik VD_TUTAR;      // amount
    basket::Ondalik VD_TOPLAM;     // total up to and including this row
    int VD_GUN = 0;                // weighted average days up to and including this row
    QDate VD_ORTVADE;              // base date + VD_GUN
};

// The calculator's in-memory table: the amount-weighted average number of days from a base
// date over the entered amounts, and the average due date it gives. Exact decimals, so the
// half-day that decides the rounding is never lost.
class VadeHesabi {
public:
    explicit VadeHesabi(const QDate& baz = QDate::currentDate()) : m_baz(baz) {}

    // Empties the table (T and A back to 0). The entry counter continues.
    void ac();
    // Appends an amount; nothing happens (false) for an amount of 0 or less.
    bool ekle(const QDate& vade, const basket::Ondalik& tutar);
    // Deletes row i and recomputes the rest; false when there is no such row.
    bool sil(int i);
    // A new base date recomputes every row.
    void bazDegistir(const QDate& baz);

    const QDate& baz() const { return m_baz; }
    const QList<VadeSatiri>& satirlar() const { return m_satirlar; }
    int sayac() const { return m_sayac; }
    const basket::Ondalik& T() const { return m_T; }
    const basket::Ondalik& A() const { return m_A; }

    // The result boxes: they keep their last values when the last row is deleted.
    basket::Ondalik toplam;
    int ortGun = 0;
    QDate ortVade;

private:
    void hesapla(VadeSatiri& s);
    void yenidenHesapla();

    QDate m_baz;
    QList<VadeSatiri> m_satirlar;
    int m_sayac = 0;
    basket::Ondalik m_T, m_A;
};

} // namespace accounts
