/*
 * Shows the searches made under the logged-in representative's code between two chosen dates, as a
 * read-only five-column grid with a record count below it and an "Excel'e Aktar" context action.
 * The constructor builds the date bar, the grid and its model. Rows only appear when the user
 * presses Sorgula, which runs btnSorguGetirClick. That call reloads the model from the database
 * and then rewrites the count label from the model's row count.
 */
#include "AramaSorgulamaSayfasi.h"

#include "KatalogIzgara.h"
#include "catalogue/Arama.h"
#include "catalogue/SonucModeli.h"
#include "common/ui/ExcelExport.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalogue::ui {

namespace {
// Builds the column table of the log grid; every column is made the same way and differs only in
// component name, title, data field, width and editor kind.
QList<KolonTanimi> logKolonlari()
{
    auto k = [](const char* ad, const QString& baslik, const char* alan, int genislik, Editor e) {
        KolonTanimi t;
        t.ad = QString::fromLatin1(ad);
        t.baslik = baslik;
        t.alan = QString::fromLatin1(alan);
        t.genislik = genislik;
        t.editor = e;
        t.herZaman = true;
        return t;
    };
    return {k("grdSorguKULLID", QStringLiteral("Cari Kodu"), "KULLID", 90, Editor::Metin),
            k("grdSorguCARI_ISIM", QStringLiteral("Cari İsim"), "CARI_ISIM", 220, Editor::Metin),
            k("grdSorguZAMANI", QStringLiteral("Arama Zamanı"), "ZAMANI", 120, Editor::TarihSaat),
            k("grdSorguKISIT1", QStringLiteral("Arama Kısıtı"), "KISIT1", 420, Editor::Metin),
            k("grdSorguSONUC", QStringLiteral("Sonuç"), "SONUC", 60, Editor::Adet)};
}
} // namespace

AramaSorgulamaSayfasi::AramaSorgulamaSayfasi(db::Connection& c, KatalogBaglami& baglam, QWidget* parent)
    : QWidget(parent), m_c(c), m_baglam(baglam)
{
    setObjectName(QStringLiteral("tabAramaSorgulama"));
    auto* ana = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    // The default range is the current calendar year, from its first day to its last.
    const int yil = QDate::currentDate().year();
    m_bas = new QDateEdit(QDate(yil, 1, 1), this);
    m_bas->setObjectName(QStringLiteral("dtSorguBas"));
    m_bit = new QDateEdit(QDate(yil, 12, 31), this);
    m_bit->setObjectName(QStringLiteral("dtSorguBit"));
    for (QDateEdit* d : {m_bas, m_bit}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    auto* getir = new QPushButton(QStringLiteral("Sorgula"), this);
    getir->setObjectName(QStringLiteral("btnSorguGetir"));
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(m_bas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(m_bit);
    ust->addWidget(getir);
    ust->addStretch();
    ana->addLayout(ust);

    // The model takes its columns from logKolonlari, so column i of the grid is entry i of
    // kolonlar() and gets that entry's width below.
    m_model = new SonucModeli(logKolonlari(), this);
    m_izgara = new KatalogIzgara(this);
    m_izgara->setObjectName(QStringLiteral("grdAramaSorgulama"));
    m_izgara->setModel(m_model);
    for (int i = 0; i < m_model->columnCount(); ++i)
        m_izgara->setColumnWidth(i, m_model->kolonlar()[i].genislik);
    // With ActionsContextMenu, the actions added to the grid form its right-click menu, and the
    // Excel action is the only one added here.
    m_izgara->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), m_izgara);
    excel->setObjectName(QStringLiteral("mnSorguExcel"));
    m_izgara->addAction(excel);
    connect(excel, &QAction::triggered, this, &AramaSorgulamaSayfasi::ExcelAktarClick);
    ana->addWidget(m_izgara, 1);
    m_kayitSayisi = new QLabel(this);
    m_kayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    ana->addWidget(m_kayitSayisi);
    connect(getir, &QPushButton::clicked, this, &AramaSorgulamaSayfasi::btnSorguGetirClick);
}

void AramaSorgulamaSayfasi::btnSorguGetirClick()
{
    try {
        // The session's representative code and both date edits form the whole query, and the
        // dates are passed as shown with no check that the start precedes the end.
        m_model->setSonuc(aramaSorgula(m_c, m_baglam.oturum().cariPlasiyerKodu, m_bas->date(), m_bit->date()));
    } catch (const std::exception& e) {
        // On a failed query the model is emptied so rows from an earlier query are not left beside
        // the error report.
        m_model->temizle();
        m_baglam.uygulamaHatasi(e);
    }
    // The count runs on both paths, so after a failure it shows whatever the model holds once
    // temizle has run.
    m_kayitSayisi->setText(altBilgi());
}

QString AramaSorgulamaSayfasi::altBilgi() const
{
    return QStringLiteral("Kayıt Sayısı : %1").arg(m_model->rowCount());
}

void AramaSorgulamaSayfasi::ExcelAktarClick()
{
    common::ui::SaveToExcel(m_izgara, this);
}

} // namespace catalogue::ui
