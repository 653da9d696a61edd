#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QHBoxLayout;
class QWidget;

namespace products::ui {

// Upper-cases what is typed with the Turkish capitals (i → İ), keeping the cursor in place.
void buyukHarf(QLineEdit* e);

// Base window for editing the records of one table: "Kayıt Ekle", "Kaydet", "Kayıt Sil" and
// "Vazgeç" on the side panel "İşlemler", enabled by the state of the record being edited.
// Enter moves to the next control.
class TBaseForm : public QDialog {
    Q_OBJECT
public:
    enum class KayitDurumu { Kapali, Gozatma, Duzenleme, Ekleme };

    explicit TBaseForm(QWidget* parent = nullptr);

    KayitDurumu durum() const { return m_durum; }
    void setDurum(KayitDurumu d);

    QGroupBox* pnlIslemler = nullptr;
    QPushButton* btnKayitEkle = nullptr;
    QPushButton* btnKaydet = nullptr;
    QPushButton* btnKayitSil = nullptr;
    QPushButton* btnVazgec = nullptr;
    // Where a derived window puts its own controls.
    QWidget* icerik = nullptr;

protected:
    virtual void kayitEkle() {}
    virtual void kaydet() {}
    virtual void kayitSil() {}
    virtual void vazgec() {}
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    KayitDurumu m_durum = KayitDurumu::Kapali;
};

} // namespace products::ui
