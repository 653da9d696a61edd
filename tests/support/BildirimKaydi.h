#pragma once

#include "common/Bildirim.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace testsupport {

// A notice host that records the sounds and alerts instead of playing and showing them.
class BildirimKaydi : public common::BildirimHost {
public:
    struct Uyari {
        QString mesaj;
        QString sayi;
        std::function<void()> tiklaninca;
    };
    void sesCal() override { ++sesler; }
    void popupGoster(const QString& mesaj, const QString& sayi, std::function<void()> tiklaninca) override
    {
        uyarilar.append({mesaj, sayi, std::move(tiklaninca)});
    }
    void temizle()
    {
        sesler = 0;
        uyarilar.clear();
    }

    int sesler = 0;
    QList<Uyari> uyarilar;
};

// Installs a fresh recorder for the lifetime of the object.
class ScopedBildirimKaydi {
public:
    ScopedBildirimKaydi() : m_kayit(std::make_shared<BildirimKaydi>()) { common::setBildirimHost(m_kayit); }
    ~ScopedBildirimKaydi() { common::setBildirimHost(nullptr); }
    BildirimKaydi& operator*() { return *m_kayit; }
    BildirimKaydi* operator->() { return m_kayit.get(); }

private:
    std::shared_ptr<BildirimKaydi> m_kayit;
};

} // namespace testsupport
