#pragma once

#include "update/Guncelleme.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

namespace guncellemetest {

// An FTP server on loopback (pyftpdlib) over a folder of its own, with one account. A file named
// in `kesilecek` is sent only up to its half, as when a transfer breaks off.
class FtpSunucusu {
public:
    explicit FtpSunucusu(const QString& kesilecek = {});
    ~FtpSunucusu();
    bool calisiyor() const { return m_port > 0; }
    QString klasor() const { return m_kok.path(); }
    int port() const { return m_port; }
    app::guncelleme::Kanal kanal(const QString& acikAnahtar) const;

private:
    QTemporaryDir m_kok;
    QProcess m_p;
    int m_port = 0;
};

// A port that accepts connections and never says a word.
class SessizSunucu {
public:
    SessizSunucu() { m_s.listen(QHostAddress::LocalHost); }
    int port() const { return m_s.serverPort(); }

private:
    QTcpServer m_s;
};

// A key pair for signing releases in tests.
struct Anahtar {
    QByteArray ozel;
    QString acik;
    Anahtar();
};

// Puts a release of the given files into <ftp folder>/Tervana with its control file; returns it.
app::guncelleme::Bildirim yayinla(const QString& ftpKlasoru, const QString& surum, const QMap<QString, QByteArray>& dosyalar,
                             const Anahtar& a, const QString& lisans = {});

QByteArray oku(const QString& yol);
void yaz(const QString& yol, const QByteArray& veri);

} // namespace guncellemetest
