/*
 * Holds the single session object, which is created on first use as a function-local static. It
 * also holds the helpers that end the session or the application through callbacks set elsewhere;
 * an unset callback is skipped.
 */
#include "Oturum.h"

#include "DataModule.h"
#include "common/Utils.h"
#include "db/Connection.h"

namespace session {

Oturum& oturum()
{
    static Oturum o;
    return o;
}

void OturumuSonlandir()
{
    Oturum& o = oturum();
    o.OturumAcik = false;
    if (o.anaPencereyiKapat)
        o.anaPencereyiKapat();
}

void UygulamayiSonlandir()
{
    OturumuSonlandir();
    if (oturum().uygulamayiSonlandir)
        oturum().uygulamayiSonlandir();
}

db::Connection& sirket()
{
    Oturum& o = oturum();
    // Throws rather than dereference a data module or company connection that has not been set.
    if (!o.DataModul || !o.DataModul->dbSirket)
        throw db::DbError(db::DbError::Kind::ConnectionLost, QString::fromUtf8(db::kEmbeddedClosedText));
    return *o.DataModul->dbSirket;
}

QString UygulamaAdi(const QString& kod, int terminal)
{
    // For example, kod "ABC", terminal 3 and file version "1.2" give "ABC.t3.v1.2".
    return kod + QStringLiteral(".t") + QString::number(terminal) + QStringLiteral(".v") + common::DosyaVersiyonu();
}

} // namespace session
