/*
 * Edits robot word records, each pairing the word in d_kelime with the words in y_kelime, through
 * two edit boxes above a read-only list. m_kayit holds the record the boxes show, and the form
 * state (Ekleme, Duzenleme, Gozatma) decides what the base form's save, delete and cancel actions
 * do. Leaving the d_kelime box looks the word up, so typing a stored word loads that record
 * instead of starting a duplicate. A double-click in the list loads the row's record by its
 * number. A successful save or delete empties the boxes and rereads the list.
 */
#include "TfrmRobot.h"

#include "catalogue/SonucModeli.h"
#include "catalogue/ui/KatalogIzgara.h"
#include "db/Connection.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace products::ui {

namespace {


} // namespace

TfrmRobot::TfrmRobot(db::Connection& c, QWidget* parent) : TBaseForm(parent), m_robot(c)
{
    setObjectName(QStringLiteral("frmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    // The palette is copied only when there is a parent, and it is taken from the parent's
    // top-level window.
    if (parent)
        setPalette(parent->window()->palette());
    auto* kok = new QVBoxLayout(icerik);
    auto* form = new QFormLayout;
    edtDogru = new QLineEdit(icerik);
    edtDogru->setObjectName(QStringLiteral("edtDogru"));
    edtYanlis = new QLineEdit(icerik);
    edtYanlis->setObjectName(QStringLiteral("edtYanlis"));
    buyukHarf(edtDogru);
    buyukHarf(edtYanlis);
    form->addRow(QStringLiteral("Doğru Kelime"), edtDogru);
    form->addRow(QStringLiteral("Yanlış Kelimeler"), edtYanlis);
    kok->addLayout(form);

    QList<catalogue::KolonTanimi> kolonlar;
    // Builds one column definition per call. The call order below fixes the model's column
    // indexes, and the width loop relies on them. The component name is grdListe plus the field,
    // e.g. grdListeinckeyno.
    auto kol = [&](const char* alan, const char* baslik, int genislik) {
        catalogue::KolonTanimi k;
        k.ad = QStringLiteral("grdListe") + QString::fromLatin1(alan);
        k.alan = QString::fromLatin1(alan);
        k.baslik = QString::fromUtf8(baslik);
        k.genislik = genislik;
        k.herZaman = true;
        kolonlar << k;
    };
    kol("inckeyno", "Sıra No", 60);
    kol("d_kelime", "Doğru Kelime", 160);
    kol("y_kelime", "Yanlış Kelimeler", 320);
    m_liste = new catalogue::SonucModeli(kolonlar, this);
    grdListe = new catalogue::ui::KatalogIzgara(icerik);
    grdListe->setObjectName(QStringLiteral("grdListe"));
    grdListe->setModel(m_liste);
    // Whole rows are selected and cells are never edited in place; a record changes only through
    // the two boxes above.
    grdListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < kolonlar.size(); ++i)
        grdListe->setColumnWidth(i, kolonlar[i].genislik);
    kok->addWidget(grdListe, 1);
    resize(760, 480);

    connect(edtDogru, &QLineEdit::editingFinished, this, &TfrmRobot::edtDogruExit);
    // textEdited fires only on typing, not on the setText calls made when a record is loaded.
    // Loading a record therefore leaves it in Gozatma, while typing into a browsed record moves it
    // to Duzenleme.
    connect(edtYanlis, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_kayit.y_kelime = t;
        if (durum() == KayitDurumu::Gozatma)
            setDurum(KayitDurumu::Duzenleme);
    });
    connect(grdListe, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { listeCiftTiklama(i.row()); });

    listeyiAc();
    // The editing query opens empty and a new record is started.
    kayitEkle();
}

void TfrmRobot::ac(db::Connection& c, QWidget* parent)
{
    auto* f = new TfrmRobot(c, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->exec();
}

void TfrmRobot::listeyiAc()
{
    m_liste->setSonuc(m_robot.liste());
}

void TfrmRobot::edtDogruExit()
{
    // Runs when the box loses focus or Enter is pressed; an empty box changes nothing.
    const QString kelime = edtDogru->text().trimmed();
    if (kelime.isEmpty())
        return;
    // A positive inckeyno means the word is already stored, so its record replaces the one on
    // screen and is shown in Gozatma.
    const RobotKaydi bulunan = m_robot.dogruKelimeyleBul(kelime);
    if (bulunan.inckeyno > 0) {
        m_kayit = bulunan;
        edtYanlis->setText(m_kayit.y_kelime);
        setDurum(KayitDurumu::Gozatma);
        return;
    }
    // An unknown word starts a new record unless one is already being added; in Ekleme the wrong
    // words typed so far are kept. E.g. if record 5 is being browsed and its word is changed to
    // one not stored, the screen becomes a new record, and saving adds it rather than renaming
    // record 5.
    if (durum() != KayitDurumu::Ekleme) {
        m_kayit = RobotKaydi();
        edtYanlis->clear();
        setDurum(KayitDurumu::Ekleme);
    }
    m_kayit.d_kelime = kelime;
}

void TfrmRobot::listeCiftTiklama(int satir)
{
    // Rows out of range, including -1, are ignored. The record is reread by the row's inckeyno
    // rather than taken from the list's cells.
    if (satir < 0 || satir >= m_liste->rowCount())
        return;
    m_kayit = m_robot.numarayla(m_liste->alan(satir, QStringLiteral("inckeyno")).toLongLong());
    edtDogru->setText(m_kayit.d_kelime);
    edtYanlis->setText(m_kayit.y_kelime);
    setDurum(KayitDurumu::Gozatma);
}

void TfrmRobot::kayitEkle()
{
    m_kayit = RobotKaydi();
    edtDogru->clear();
    edtYanlis->clear();
    setDurum(KayitDurumu::Ekleme);
    edtDogru->setFocus();
}

void TfrmRobot::bosalt()
{
    // Leaves both boxes empty in Gozatma with the list reread, so the list shows what the save or
    // delete just did.
    edtDogru->setFocus();
    edtDogru->clear();
    edtYanlis->clear();
    listeyiAc();
    m_kayit = RobotKaydi();
    setDurum(KayitDurumu::Gozatma);
}

// For a stored record that already has a word, the box's word is not copied over it; edtDogruExit
// has already turned a changed word into a new record.
void TfrmRobot::kaydet()
{
    // The box may still hold a word that was not left yet.
    if (m_kayit.d_kelime.isEmpty() || m_kayit.inckeyno == 0)
        m_kayit.d_kelime = edtDogru->text().trimmed();
    // The wrong words are always taken from the box, trimmed.
    m_kayit.y_kelime = edtYanlis->text().trimmed();
    // An empty correct word is refused before the store is called. After a refused or failed save,
    // the boxes and the record stay as they are.
    if (edtDogru->text().trimmed().isEmpty() || !m_robot.kaydet(m_kayit))
        return;
    bosalt();
}

void TfrmRobot::kayitSil()
{
    // A failed delete leaves the record on screen.
    if (!m_robot.sil(m_kayit))
        return;
    bosalt();
}

void TfrmRobot::vazgec()
{
    // A stored record is reread, so unsaved typing is dropped; a record not yet stored is emptied.
    if (m_kayit.inckeyno > 0)
        m_kayit = m_robot.numarayla(m_kayit.inckeyno);
    else
        m_kayit = RobotKaydi();
    setDurum(KayitDurumu::Gozatma);
    edtDogru->setFocus();
    edtDogru->setText(m_kayit.d_kelime);
    edtYanlis->setText(m_kayit.y_kelime);
}

} // namespace products::ui
