#pragma once

#include "CariHareketSayfasi.h"

#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace accounts::ui {

// "Fatura Detay": header, lines, totals and additional texts of one invoice or dispatch note.
// The caller sets FaturaNo, CariKodu, fTarih and the customer name before showing it.
class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaturaDetay(CariHareketBaglami b, QWidget* parent = nullptr);

    QString FaturaNo;
    QString CariKodu;
    QDateTime fTarih;
    void setCariIsim(const QString& isim);

    void FormShow();
    void btnEBelgeClick();
    void btnBasimClick();
    void btnKargoNeredeClick();
    void mmKopyalaClick();
    void mmExcelClick();

    const FaturaBilgisi& fatura() const { return m_f; }
    // The document report of the last "Basım Yap" (tests read it).
    const std::optional<reports::Rapor>& sonRapor() const { return m_sonRapor; }

    // Header.
    QLineEdit *edtNumara = nullptr, *edtTarih = nullptr, *edtCariKod = nullptr, *edtCariIsim = nullptr,
              *edtKdvDahil = nullptr, *edtOzelKod1 = nullptr, *edtOzelKod2 = nullptr, *edtAciklama = nullptr,
              *edtKTarihi = nullptr, *edtKosulKodu = nullptr, *edtExpRefNo = nullptr, *edtTipi = nullptr;
    // Additional texts.
    QLineEdit *edtKoliAdedi = nullptr, *edtKargo = nullptr, *edtBakiyeTakip = nullptr, *edtIstenenSevk = nullptr;
    // "Toplam Bilgileri".
    QLineEdit *edtBrutTutar = nullptr, *edtSatIsk = nullptr, *edtGenIsk1T = nullptr, *edtGenIsk2T = nullptr,
              *edtGenIsk3T = nullptr, *edtFatAltm1 = nullptr, *edtFatAltm2 = nullptr, *edtGenIsk1O = nullptr,
              *edtGenIsk2O = nullptr, *edtGenIsk3O = nullptr, *edtVadeGun = nullptr, *edtVadeTarih = nullptr,
              *edtToplamKdv = nullptr, *edtGenelToplamT = nullptr;
    // Bottom panels.
    QLabel *lblTopMik = nullptr, *lblToplamTutar = nullptr, *lblGenelToplam = nullptr, *lblYaziIle = nullptr;
    QLineEdit* numAraToplam = nullptr;
    Izgara grdFaturaSatirView;
    QPushButton *btnEBelge = nullptr, *btnBasim = nullptr, *btnKargoNerede = nullptr, *btnTamam = nullptr;
    QMenu* pmSatir = nullptr;
    QTabWidget* pgcFatura = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    CariHareketBaglami m_b;
    FaturaBilgisi m_f;
    std::optional<reports::Rapor> m_sonRapor;
    bool m_gosterildi = false;
};

// TfrmMusteriBilgi ("Müşteri Bilgileri"): the session customer's card.
class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriBilgi(const session::TProgramUser& u, QWidget* parent = nullptr);
    QPlainTextEdit *memUnvan = nullptr, *memAdres = nullptr, *memIlIlce = nullptr, *memTelefon = nullptr;
    QPushButton* btnTamam = nullptr;
};

} // namespace accounts::ui
