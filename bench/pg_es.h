/*
 * Copies a SQLite catalogue's products, OEM numbers and vehicle links into a PostgreSQL server,
 * indexes them, and runs named prepared statements that answer lists of codes. `ac` builds the
 * object from the B2B_BENCH_PG environment variable or returns null. `yukle` then fills the
 * server, `hazirla` prepares each question once and `sor` runs it. A signature row in es_yukleme
 * lets a later run over the same file skip the load. Server and SQLite errors are thrown as
 * std::runtime_error carrying the statement and the message.
 */
#pragma once

// The catalogue benchmark's peer: the same generated catalogue in a PostgreSQL server, indexed
// as a PostgreSQL user would index it, asked the same questions in the best form it allows.
// scripts/pg-es.sh starts a server of its own and passes it in B2B_BENCH_PG.

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QElapsedTimer>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace pges {

class Es {
public:
    // The server named in B2B_BENCH_PG, or null with the reason printed.
    static std::unique_ptr<Es> ac()
    {
        // Unset and empty both count as empty here, so either one means the peer is not measured.
        const QByteArray bilgi = qgetenv("B2B_BENCH_PG");
        if (bilgi.isEmpty()) {
            std::printf("PostgreSQL eşi yok (B2B_BENCH_PG boş; scripts/pg-es.sh ile çalıştırın): eş ölçülmüyor.\n");
            return nullptr;
        }
        // PQconnectdb takes a keyword string or a URI. It returns a connection object even when it
        // fails, which is why the failure branch still calls PQfinish.
        PGconn* c = PQconnectdb(bilgi.constData());
        if (PQstatus(c) != CONNECTION_OK) {
            std::printf("PostgreSQL eşine bağlanılamadı (%s): eş ölçülmüyor.\n",
                        QByteArray(PQerrorMessage(c)).simplified().constData());
            PQfinish(c);
            return nullptr;
        }
        // DROP ... IF EXISTS and the like would print their notices into the figures.
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
        // The constructor is private, so every Es comes from here with a live connection, which it
        // owns until the destructor.
        return std::unique_ptr<Es>(new Es(c));
    }
    ~Es() { PQfinish(m_c); }

    std::string surum() const
    {
        const int v = PQserverVersion(m_c);
        // For servers from 10 on, the number is major × 10000 + minor. For example, 160002 gives
        // "16.2".
        return std::to_string(v / 10000) + "." + std::to_string(v % 10000);
    }

    // Loads the products, OEM numbers and vehicle links of the SQLite file, unless the server
    // already holds this very file's catalogue (a kept data folder).
    void yukle(sqlite3* kaynak, const QString& yol)
    {
        const QFileInfo fi(yol);
        // The signature is the absolute path, the byte size and the modification time in seconds.
        // Rewriting or regenerating the file changes at least one of them and forces a reload.
        const std::string imza = (fi.absoluteFilePath() + QLatin1Char(' ') + QString::number(fi.size()) + QLatin1Char(' ')
                                  + QString::number(fi.lastModified().toSecsSinceEpoch()))
                                     .toStdString();
        {
            // On a first run the table does not exist, so the status is an error rather than
            // TUPLES_OK and the load goes ahead.
            PGresult* r = PQexec(m_c, "SELECT imza FROM es_yukleme");
            const bool ayni = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && imza == PQgetvalue(r, 0, 0);
            PQclear(r);
            if (ayni) {
                std::printf("PostgreSQL eşi: katalog daha önce yüklenmiş.\n");
                return;
            }
        }
        QElapsedTimer t;
        t.start();
        // The signature table is dropped first. A load that throws partway therefore leaves no
        // signature, and the next run starts over.
        calistir("DROP TABLE IF EXISTS es_yukleme, stokoem, stokarac, stoksabit");
        // pg_trgm supplies gin_trgm_ops, the trigram operator class behind the substring indexes
        // below.
        calistir("CREATE EXTENSION IF NOT EXISTS pg_trgm");
        // Codes are searched without their punctuation, as the client's search finds them: the
        // stripped forms are kept beside the codes so that the index check reads no function.
        calistir("CREATE TABLE stoksabit (stok_kodu text NOT NULL, stok_adi text NOT NULL, uretici_kodu text, "
                 "marka text, grup_kodu text, kod_1 text, kod_2 text, web_gorunsun text NOT NULL, "
                 "kod_ara text GENERATED ALWAYS AS (upper(regexp_replace(stok_kodu, '[^[:alnum:]]', '', 'g'))) STORED, "
                 "uretici_ara text GENERATED ALWAYS AS (upper(regexp_replace(uretici_kodu, '[^[:alnum:]]', '', 'g'))) STORED)");
        calistir("CREATE TABLE stokoem (stok_kodu text NOT NULL, oem_no text NOT NULL, "
                 "oem_ara text GENERATED ALWAYS AS (upper(regexp_replace(oem_no, '[^[:alnum:]]', '', 'g'))) STORED)");
        calistir("CREATE TABLE stokarac (stok_kodu text NOT NULL, arac_marka text NOT NULL, arac_model text NOT NULL)");
        // Each tasi call streams one SQLite table through COPY. The select and the COPY column
        // lists must match in count and order.
        tasi(kaynak, "SELECT STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, GRUP_KODU, KOD_1, KOD_2, WEB_GORUNSUN FROM TB_STOKSABIT",
             "COPY stoksabit (stok_kodu, stok_adi, uretici_kodu, marka, grup_kodu, kod_1, kod_2, web_gorunsun) FROM STDIN");
        tasi(kaynak, "SELECT STOK_KODU, OEM_NO FROM TB_STOKOEM", "COPY stokoem (stok_kodu, oem_no) FROM STDIN");
        tasi(kaynak, "SELECT STOK_KODU, ARAC_MARKA, ARAC_MODEL FROM TB_STOKARAC",
             "COPY stokarac (stok_kodu, arac_marka, arac_model) FROM STDIN");
        std::printf("PostgreSQL eşi: satırlar %.1f s'de yüklendi; indeksler kuruluyor.\n", t.elapsed() / 1000.0);
        // Indexes are built after the rows are in, so COPY does not maintain them row by row.
        // INCLUDE puts web_gorunsun in the key index so the visibility filter can be answered from
        // the index.
        calistir("ALTER TABLE stoksabit ADD PRIMARY KEY (stok_kodu) INCLUDE (web_gorunsun)");
        calistir("CREATE INDEX es_stoksabit_kod ON stoksabit USING gin (kod_ara gin_trgm_ops)");
        calistir("CREATE INDEX es_stoksabit_ad ON stoksabit USING gin (stok_adi gin_trgm_ops)");
        calistir("CREATE INDEX es_stoksabit_uretici ON stoksabit USING gin (uretici_ara gin_trgm_ops)");
        calistir("CREATE INDEX es_stokoem_oem ON stokoem USING gin (oem_ara gin_trgm_ops)");
        calistir("CREATE INDEX es_stokoem_kod ON stokoem (stok_kodu)");
        calistir("CREATE INDEX es_stoksabit_marka ON stoksabit (marka, web_gorunsun, stok_kodu)");
        calistir("CREATE INDEX es_stoksabit_kod1 ON stoksabit (kod_1, web_gorunsun, stok_kodu) INCLUDE (grup_kodu)");
        calistir("CREATE INDEX es_stoksabit_grup ON stoksabit (grup_kodu, kod_1, kod_2)");
        // A repeated (stok_kodu, arac_marka, arac_model) triple in the source would make this
        // ALTER fail and throw.
        calistir("ALTER TABLE stokarac ADD PRIMARY KEY (stok_kodu, arac_marka, arac_model)");
        calistir("CREATE INDEX es_stokarac_arac ON stokarac (arac_marka, arac_model, stok_kodu)");
        // Statistics, and the visibility map that lets index-only scans skip the table.
        calistir("VACUUM (ANALYZE) stoksabit");
        calistir("VACUUM (ANALYZE) stokoem");
        calistir("VACUUM (ANALYZE) stokarac");
        // The signature is written last, only after every step above has succeeded.
        calistir("CREATE TABLE es_yukleme (imza text NOT NULL)");
        const char* deger[] = {imza.c_str()};
        // The signature goes in as a text parameter, so quotes or spaces in the path need no
        // escaping.
        PGresult* r = PQexecParams(m_c, "INSERT INTO es_yukleme VALUES ($1)", 1, nullptr, deger, nullptr, nullptr, 0);
        PQclear(r);
        std::printf("PostgreSQL eşi: katalog %.1f s'de yüklendi ve indekslendi.\n", t.elapsed() / 1000.0);
    }

    // A statement prepared once under `ad`.
    void hazirla(const std::string& ad, const std::string& sql, int parametre)
    {
        // No parameter types are given, so the server infers them from the statement.
        PGresult* r = PQprepare(m_c, ad.c_str(), sql.c_str(), parametre, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // The message is copied before PQclear frees the result that holds it.
        const std::string hata = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error(ad + ": " + hata);
    }

    // The first column of every row the prepared statement answers, as the client keeps codes.
    QStringList sor(const std::string& ad, const std::vector<std::string>& parametreler)
    {
        // The pointers refer into `parametreler`, which outlives the call below.
        std::vector<const char*> d;
        for (const std::string& p : parametreler)
            d.push_back(p.c_str());
        // Parameters go as text and the result comes back as text, because the last argument is 0.
        PGresult* r = PQexecPrepared(m_c, ad.c_str(), int(d.size()), d.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const std::string hata = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(ad + ": " + hata);
        }
        QStringList l;
        const int n = PQntuples(r);
        l.reserve(n);
        for (int i = 0; i < n; ++i)
            l << QString::fromUtf8(PQgetvalue(r, i, 0), PQgetlength(r, i, 0));
        PQclear(r);
        return l;
    }

private:
    explicit Es(PGconn* c) : m_c(c) {}

    // TUPLES_OK is accepted too, so a statement that returns rows also counts as success.
    void calistir(const char* sql)
    {
        PGresult* r = PQexec(m_c, sql);
        const ExecStatusType s = PQresultStatus(r);
        const std::string hata = PQresultErrorMessage(r);
        PQclear(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string(sql) + ": " + hata);
    }

    // Rows of a SQLite statement into a COPY, in the text format.
    void tasi(sqlite3* kaynak, const char* secim, const char* kopya)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(kaynak, secim, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(secim) + ": " + sqlite3_errmsg(kaynak));
        // This puts the connection in copy-in state. Only PQputCopyData and PQputCopyEnd may
        // follow until the copy ends.
        PGresult* r = PQexec(m_c, kopya);
        if (PQresultStatus(r) != PGRES_COPY_IN) {
            const std::string hata = PQresultErrorMessage(r);
            PQclear(r);
            sqlite3_finalize(st);
            throw std::runtime_error(std::string(kopya) + ": " + hata);
        }
        PQclear(r);
        std::string tampon;
        tampon.reserve(1 << 20);
        const int kolon = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < kolon; ++i) {
                if (i)
                    tampon += '\t';
                // \N is the text format's marker for NULL, distinct from an empty string.
                if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                    tampon += "\\N";
                    continue;
                }
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const int n = sqlite3_column_bytes(st, i);
                // Backslash, tab, newline and carriage return delimit or escape in the text
                // format, so they are written escaped. A value A<tab>B goes out as the four
                // characters A\tB.
                for (int j = 0; j < n; ++j) {
                    switch (p[j]) {
                    case '\\': tampon += "\\\\"; break;
                    case '\t': tampon += "\\t"; break;
                    case '\n': tampon += "\\n"; break;
                    case '\r': tampon += "\\r"; break;
                    default: tampon += p[j];
                    }
                }
            }
            tampon += '\n';
            // The buffer is sent when it passes 1048576 − 4096 = 1044480 bytes. The check runs
            // after a row's newline, so each chunk ends on a row boundary and the reserved
            // capacity is rarely exceeded.
            if (tampon.size() > (1 << 20) - 4096) {
                PQputCopyData(m_c, tampon.data(), int(tampon.size()));
                tampon.clear();
            }
        }
        sqlite3_finalize(st);
        if (!tampon.empty())
            PQputCopyData(m_c, tampon.data(), int(tampon.size()));
        // Ending the copy makes the COPY's own result available to the PQgetResult that follows.
        PQputCopyEnd(m_c, nullptr);
        r = PQgetResult(m_c);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string hata = PQresultErrorMessage(r);
        PQclear(r);
        // The remaining results are drained until null so the connection can take the next
        // command.
        while ((r = PQgetResult(m_c)))
            PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string(kopya) + ": " + hata);
    }

    PGconn* m_c;
};

} // namespace pges
