#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

namespace session {

// The main window's persisted layout, kept in the platform's settings store under the
// build's customer profile key. Pages register what they keep (check boxes, column widths);
// a registered item gets its stored value at once and is written back by kaydet().
class GorunumDeposu {
public:
    explicit GorunumDeposu(const QString& storageName = {});

    void setStorageName(const QString& name);
    QString storageName() const { return m_name; }

    void kayitEkle(const QString& ad, std::function<QVariant()> oku, std::function<void(const QVariant&)> uygula);
    void kayitSil(const QString& ad);
    // Applies the stored values to every registered item.
    void geriYukle();
    // Writes the current values of every registered item.
    void kaydet();

    QVariant deger(const QString& ad, const QVariant& varsayilan = {}) const;
    void setDeger(const QString& ad, const QVariant& v);

private:
    struct Kayit {
        std::function<QVariant()> oku;
        std::function<void(const QVariant&)> uygula;
    };
    QString m_name;
    QHash<QString, Kayit> m_kayitlar;
};

} // namespace session
