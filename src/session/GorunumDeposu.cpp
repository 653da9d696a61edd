/*
 * Keeps named view values in the platform's per-user settings store. Each registration pairs a
 * reader with an applier. The stored value is applied as soon as an item is registered and again
 * by geriYukle, and kaydet writes every reader's current value. Each call opens a new QSettings
 * for the current storage name, so setStorageName only affects later reads and writes.
 */
#include "GorunumDeposu.h"

#include <QCoreApplication>
#include <QSettings>

namespace session {

namespace {
QSettings store(const QString& name)
{
    // With no organization name set by the application, a fixed one is used; an empty storage name
    // becomes "Gorunum" as the application key.
    const QString org = QCoreApplication::organizationName().isEmpty() ? QStringLiteral("Tervana")
                                                                       : QCoreApplication::organizationName();
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, org,
                     name.isEmpty() ? QStringLiteral("Gorunum") : name);
}
const QString kGroup = QStringLiteral("Gorunum");
} // namespace

GorunumDeposu::GorunumDeposu(const QString& storageName) : m_name(storageName) {}

void GorunumDeposu::setStorageName(const QString& name)
{
    m_name = name;
}

void GorunumDeposu::kayitEkle(const QString& ad, std::function<QVariant()> oku, std::function<void(const QVariant&)> uygula)
{
    // insert replaces any earlier registration with the same name. Its applier is then called with
    // the stored value, but only if a value was ever written: an invalid QVariant leaves the item
    // as it is.
    m_kayitlar.insert(ad, Kayit{std::move(oku), std::move(uygula)});
    const QVariant v = deger(ad);
    if (v.isValid() && m_kayitlar[ad].uygula)
        m_kayitlar[ad].uygula(v);
}

void GorunumDeposu::kayitSil(const QString& ad)
{
    m_kayitlar.remove(ad);
}

void GorunumDeposu::geriYukle()
{
    for (auto it = m_kayitlar.cbegin(); it != m_kayitlar.cend(); ++it) {
        const QVariant v = deger(it.key());
        if (v.isValid() && it->uygula)
            it->uygula(v);
    }
}

void GorunumDeposu::kaydet()
{
    QSettings s = store(m_name);
    s.beginGroup(kGroup);
    // Items without a reader are skipped, and their stored values stay as they are.
    for (auto it = m_kayitlar.cbegin(); it != m_kayitlar.cend(); ++it)
        if (it->oku)
            s.setValue(it.key(), it->oku());
    s.endGroup();
    // sync flushes before the local QSettings goes out of scope at the end of the method.
    s.sync();
}

QVariant GorunumDeposu::deger(const QString& ad, const QVariant& varsayilan) const
{
    QSettings s = store(m_name);
    // Uses the same "Gorunum/ad" key that kaydet writes inside its group, so values written by
    // setDeger and by kaydet read back alike.
    return s.value(kGroup + u'/' + ad, varsayilan);
}

void GorunumDeposu::setDeger(const QString& ad, const QVariant& v)
{
    QSettings s = store(m_name);
    s.setValue(kGroup + u'/' + ad, v);
}

} // namespace session
