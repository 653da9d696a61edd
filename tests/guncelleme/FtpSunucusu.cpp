/*
 * Runs a throwaway FTP server for update tests. It writes an embedded pyftpdlib script to disk,
 * starts it under python3 on a temporary root and reads the port the script prints. kanal() turns
 * that server into a connection setting for the updater. yayinla() fills the served release folder
 * with files and a signed control file, and oku() and yaz() are the file helpers both use.
 */
#include "FtpSunucusu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace guncellemetest {

namespace {
// Takes the served root and the name of a file to cut; the FileProducer subclass sends only half
// of that file and then ends. The single account gets list, change-directory and retrieve rights
// only. Binding port 0 lets the OS pick a free port, which is printed and flushed so the parent
// can read it.
const char* kBetik = R"PY(
import logging, os, sys
from pyftpdlib import handlers
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

kok, kesilecek = sys.argv[1], sys.argv[2]

class Yarim(handlers.FileProducer):
    def __init__(self, file, type):
        super().__init__(file, type)
        self.kalan = None
        if kesilecek and os.path.basename(file.name) == kesilecek:
            self.kalan = os.path.getsize(file.name) // 2
    def more(self):
        veri = super().more()
        if self.kalan is not None:
            veri = veri[:self.kalan]
            self.kalan -= len(veri)
        return veri

handlers.FileProducer = Yarim
logging.basicConfig(level=logging.ERROR)
yetki = DummyAuthorizer()
yetki.add_user("guncel", "G.sifre-1", kok, perm="elr")
class Isleyici(handlers.FTPHandler):
    authorizer = yetki
    use_sendfile = False  # every byte through the producer above
sunucu = FTPServer(("127.0.0.1", 0), Isleyici)
print(sunucu.address[1], flush=True)
sunucu.serve_forever()
)PY";
} // namespace

FtpSunucusu::FtpSunucusu(const QString& kesilecek)
{
    // The script goes beside the temporary root, not inside it, so it is never served. Naming it
    // after the root's folder keeps parallel servers apart.
    const QString betik = m_kok.path() + QStringLiteral("/../ftp-") + QFileInfo(m_kok.path()).fileName() + QStringLiteral(".py");
    yaz(betik, kBetik);
    // Creates the release subfolder that kanal() points at.
    QDir().mkpath(m_kok.path() + QStringLiteral("/Tervana"));
    m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The Debian interpreter, whose packages hold pyftpdlib, before any other on the path.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                : QStringLiteral("python3");
    m_p.start(python, {betik, m_kok.path(), kesilecek});
    // Waits up to 10 s for the start and 20 s for the port line. On failure m_port stays 0, so
    // calisiyor() is false.
    if (!m_p.waitForStarted(10000) || !m_p.waitForReadyRead(20000)) {
        ADD_FAILURE() << "FTP sunucusu başlamadı (python3-pyftpdlib kurulu mu?)";
        return;
    }
    m_port = m_p.readLine().trimmed().toInt();
    // Once the port is printed the interpreter has already read the script, so the file can go.
    QFile::remove(betik);
}

FtpSunucusu::~FtpSunucusu()
{
    // Kills the process rather than asking it to stop, since serve_forever() never returns by
    // itself.
    m_p.kill();
    m_p.waitForFinished(5000);
}

app::guncelleme::Kanal FtpSunucusu::kanal(const QString& acikAnahtar) const
{
    app::guncelleme::Kanal k;
    k.sunucu = QStringLiteral("127.0.0.1");
    k.port = m_port;
    k.klasor = QStringLiteral("Tervana");
    k.kullanici = QStringLiteral("guncel");
    k.sifre = QStringLiteral("G.sifre-1");
    k.acikAnahtar = acikAnahtar;
    // A short 3-second timeout keeps failing tests quick.
    k.zamanAsimiSn = 3;
    return k;
}

Anahtar::Anahtar()
{
    EXPECT_TRUE(app::guncelleme::anahtarUret(&ozel, &acik));
}

app::guncelleme::Bildirim yayinla(const QString& ftpKlasoru, const QString& surum, const QMap<QString, QByteArray>& dosyalar,
                             const Anahtar& a, const QString& lisans)
{
    const QString d = ftpKlasoru + QStringLiteral("/Tervana");
    // Clears any earlier release so only the given files and control file remain.
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    app::guncelleme::Bildirim b;
    b.surum = surum;
    b.lisans = lisans;
    for (auto it = dosyalar.cbegin(); it != dosyalar.cend(); ++it) {
        yaz(d + u'/' + it.key(), it.value());
        // Records each file's size and SHA-256 hex; only the entry whose key equals the program
        // file name is marked executable. QMap iterates by key, so the list is in key order.
        b.dosyalar << app::guncelleme::Dosya{it.key(), it.value().size(),
                                        QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex(),
                                        it.key() == QLatin1String("tervana-b2b")};
    }
    yaz(d + QStringLiteral("/MOupdate.inf"), app::guncelleme::kontrolDosyasiYaz(b, a.ozel));
    return b;
}

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    // An unreadable file yields an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void yaz(const QString& yol, const QByteArray& veri)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    // ASSERT in a void function returns early here, so nothing is written after a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << yol.toStdString();
    f.write(veri);
}

} // namespace guncellemetest
