#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}

namespace catalogue::ui {

// A product list the picture window can step through: it moves the opener's own current row.
struct ResimListesi {
    std::function<bool()> onceki;   // false at the first row (the row stays)
    std::function<bool()> sonraki;  // false at the last row
    std::function<QString()> stokKodu;
    std::function<QString()> stokAdi;
};

// "Stok Resim": every picture stored for a product, one page each.
class TfrmResim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResim(db::Connection& c, QWidget* parent = nullptr);

    QString sStok;
    QString sIsim;
    // Optional list to browse; without one "Geri" and "İleri" are hidden.
    std::optional<ResimListesi> fquery;
    // Pictures that do not decode go to the central handler.
    std::function<void(const std::exception&)> hataBildir;

    void FormShow();
    void btnGeriClick();
    void btnIleriClick();
    void resimleriYukle();

    QTabWidget* pageResim() const { return m_pages; }
    QLineEdit* edtKod() const { return m_edtKod; }
    QPlainTextEdit* edtIsim() const { return m_edtIsim; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void temizle();
    db::Connection& m_c;
    QLineEdit* m_edtKod;
    QPlainTextEdit* m_edtIsim;
    QTabWidget* m_pages;
    QPushButton* m_btnGeri;
    QPushButton* m_btnIleri;
    QWidget* m_panel3;
    QPoint m_surukle;
    bool m_gosterildi = false;
};

} // namespace catalogue::ui
