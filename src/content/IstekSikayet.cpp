/*
 * Stores a request or suggestion in TB_ISTEKSIKAYET with the session's customer code and writer
 * id, inside one transaction.
 */
#include "IstekSikayet.h"

#include "db/Connection.h"
#include "session/ProgramUser.h"

namespace content {

void IstekKaydet(db::Connection& c, const session::TProgramUser& user, const QString& mesaj)
{
    db::Transaction tx(c);
    c.query(QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)"))
        .bind(QStringLiteral("CARIKOD"), user.CariKodu)
        .bind(QStringLiteral("KAYITID"), user.yazanKodu())
        .bind(QStringLiteral("MESSAGE"), mesaj)
        .exec();
    // Commit is reached only if exec returned normally.
    tx.commit();
}

} // namespace content
