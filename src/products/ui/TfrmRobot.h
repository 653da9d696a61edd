/*
 * Declares the robot word form. The widgets are public members, liste() and kayit() expose the
 * list model and the record on screen, and kayitEkle, kaydet, kayitSil and vazgec override
 * TBaseForm's record actions.
 */
#pragma once

#include "TBaseForm.h"
#include "products/RobotKelime.h"

class QLineEdit;
class QTableView;

namespace catalogue {
class SonucModeli;
}
namespace db {
class Connection;
}

namespace products::ui {

// "Robot Kelime Kayıtları": the search-word corrections.
class TfrmRobot : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmRobot(db::Connection& c, QWidget* parent = nullptr);

    void edtDogruExit();
    void listeyiAc();
    void listeCiftTiklama(int satir);

    QLineEdit* edtDogru = nullptr;
    QLineEdit* edtYanlis = nullptr;
    QTableView* grdListe = nullptr;
    catalogue::SonucModeli* liste() const { return m_liste; }
    const RobotKaydi& kayit() const { return m_kayit; }

    // Opens the window modally; it frees itself when closed.
    static void ac(db::Connection& c, QWidget* parent);

protected:
    void kayitEkle() override;
    void kaydet() override;
    void kayitSil() override;
    void vazgec() override;

private:
    void bosalt();

    RobotKelimeleri m_robot;
    // The record the boxes show; a positive inckeyno marks one that is stored.
    RobotKaydi m_kayit;
    // Created in the constructor with the form as its parent.
    catalogue::SonucModeli* m_liste = nullptr;
};

} // namespace products::ui
