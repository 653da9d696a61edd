// b2b-surum: turns a build into a signed update folder for the FTP server.
//   b2b-surum --anahtar ozel.pem --kaynak <build>/bin --hedef <folder> [--surum 3.1.0.1] [--not "…"]
//   b2b-surum --anahtar-uret ozel.pem     (prints the public key for Ayarlar.ini [Guncelleme] AcikAnahtar)
#include "update/Guncelleme.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

using namespace app::guncelleme;

namespace {

// One stream on stderr serves every error message; being static, it is built only once.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Copies one file in 1 MiB chunks while hashing with SHA-256 and counting bytes, then fills d with
// the size, the hex hash and whether the source is executable. Either file failing to open, or a
// short write, returns false and leaves d unfilled. The target folder is created first, so nested
// paths such as "lib/x.so" work.
bool kopyala(const QString& kaynak, const QString& hedef, Dosya* d)
{
    QFile in(kaynak);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    QFile out(hedef);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    qint64 n = 0;
    while (!in.atEnd()) {
        // 1 << 20 is 1,048,576 bytes per read.
        const QByteArray b = in.read(1 << 20);
        h.addData(b);
        n += b.size();
        if (out.write(b) != b.size())
            return false;
    }
    d->boyut = n;
    // A SHA-256 result is 32 bytes, written as 64 hex characters.
    d->sha256 = h.result().toHex();
    d->calistirilabilir = QFileInfo(kaynak).isExecutable();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("b2b-surum"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Bir derlemeden imzalı güncelleme klasörü hazırlar."));
    p.addHelpOption();
    const QCommandLineOption anahtar(QStringLiteral("anahtar"), QStringLiteral("Ed25519 özel anahtar dosyası (PEM)."),
                                     QStringLiteral("dosya"));
    const QCommandLineOption kaynak(QStringLiteral("kaynak"), QStringLiteral("Programın dosyalarının bulunduğu klasör."),
                                    QStringLiteral("klasör"));
    const QCommandLineOption hedef(QStringLiteral("hedef"), QStringLiteral("FTP'ye konacak klasör."),
                                   QStringLiteral("klasör"));
    const QCommandLineOption surum(QStringLiteral("surum"),
                                   QStringLiteral("Duyurulacak sürüm (verilmezse programın kendi sürümü)."),
                                   QStringLiteral("sürüm"));
    const QCommandLineOption notlar(QStringLiteral("not"), QStringLiteral("\"Neler Yeni\" metni."), QStringLiteral("metin"));
    const QCommandLineOption dosyalar(QStringLiteral("dosya"),
                                      QStringLiteral("Alınacak dosya (kaynağa göre; tekrarlanabilir). Varsayılan: "
                                                     "tervana-b2b ve b2b-ayar."),
                                      QStringLiteral("yol"));
    const QCommandLineOption uret(QStringLiteral("anahtar-uret"),
                                  QStringLiteral("Yeni anahtar çifti üret; özel anahtarı dosyaya yaz, açık anahtarı yazdır."),
                                  QStringLiteral("dosya"));
    const QCommandLineOption lisans(QStringLiteral("lisans"),
                                    QStringLiteral("Kabul edilmeden indirilmeyecek lisans metninin dosyası."),
                                    QStringLiteral("dosya"));
    p.addOptions({anahtar, kaynak, hedef, surum, notlar, dosyalar, uret, lisans});
    p.process(app);

    // Key generation runs on its own and ends the program. It refuses an existing file, so an
    // earlier private key is never overwritten.
    if (p.isSet(uret)) {
        QByteArray pem;
        QString acik;
        QFile f(p.value(uret));
        if (f.exists()) {
            err() << QStringLiteral("Dosya zaten var, üzerine yazılmaz: %1").arg(f.fileName()) << Qt::endl;
            return 1;
        }
        if (!anahtarUret(&pem, &acik) || !f.open(QIODevice::WriteOnly)) {
            err() << QStringLiteral("Anahtar üretilemedi.") << Qt::endl;
            return 1;
        }
        // The private key file is opened before this and restricted to its owner before the key is
        // written into it.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        f.write(pem);
        f.close();
        // The public key goes to stdout, so it can be copied into the settings file.
        QTextStream(stdout) << acik << Qt::endl;
        return 0;
    }

    // Exit code 2 means missing options; every other failure exits with 1.
    if (!p.isSet(anahtar) || !p.isSet(kaynak) || !p.isSet(hedef)) {
        err() << QStringLiteral("--anahtar, --kaynak ve --hedef gerekli.") << Qt::endl;
        return 2;
    }
    QFile kf(p.value(anahtar));
    if (!kf.open(QIODevice::ReadOnly)) {
        err() << QStringLiteral("Anahtar dosyası okunamadı: %1").arg(kf.fileName()) << Qt::endl;
        return 1;
    }
    const QByteArray pem = kf.readAll();
    const QDir kd(p.value(kaynak));
    QStringList liste = p.values(dosyalar);
    // With no --dosya given, the two default files are taken.
    if (liste.isEmpty())
        liste = {QStringLiteral("tervana-b2b"), QStringLiteral("b2b-ayar")};

    Bildirim b;
    b.surum = p.value(surum);
    if (b.surum.isEmpty()) {
        QProcess pr;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        pr.setProcessEnvironment(env);
        pr.start(kd.filePath(QStringLiteral("tervana-b2b")), {QStringLiteral("--version")});
        pr.waitForFinished(30000);
        const QStringList kelime = QString::fromUtf8(pr.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        b.surum = kelime.isEmpty() ? QString() : kelime.last().trimmed();
    }
    // The version must be non-empty, pass guvenliYol and contain no slash; otherwise --surum has
    // to be given.
    if (b.surum.isEmpty() || !guvenliYol(b.surum) || b.surum.contains(u'/')) {
        err() << QStringLiteral("Sürüm belirlenemedi; --surum verin.") << Qt::endl;
        return 1;
    }
    b.notlar = p.value(notlar);
    if (p.isSet(lisans)) {
        QFile lf(p.value(lisans));
        if (!lf.open(QIODevice::ReadOnly)) {
            err() << QStringLiteral("Lisans dosyası okunamadı: %1").arg(lf.fileName()) << Qt::endl;
            return 1;
        }
        b.lisans = QString::fromUtf8(lf.readAll());
    }

    const QString hd = p.value(hedef);
    // The target folder is emptied first, so no files from an earlier run are left beside the new
    // list.
    QDir(hd).removeRecursively();
    QDir().mkpath(hd);
    for (const QString& yol : liste) {
        // Every listed path must pass guvenliYol before it is copied to the same relative path
        // under the target.
        if (!guvenliYol(yol)) {
            err() << QStringLiteral("Geçersiz yol: %1").arg(yol) << Qt::endl;
            return 1;
        }
        Dosya d;
        d.yol = yol;
        if (!kopyala(kd.filePath(yol), hd + u'/' + yol, &d)) {
            err() << QStringLiteral("Kopyalanamadı: %1").arg(kd.filePath(yol)) << Qt::endl;
            return 1;
        }
        b.dosyalar << d;
    }
    QString hata;
    // kontrolDosyasiYaz builds the control file for the list and signs it with the private key; an
    // empty result means failure, and hata then holds the reason.
    const QByteArray kontrol = kontrolDosyasiYaz(b, pem, &hata);
    if (kontrol.isEmpty()) {
        err() << hata << Qt::endl;
        return 1;
    }
    QFile kfo(hd + u'/' + KontrolDosyasiAdi);
    // A short write counts as a failure just like an open that fails.
    if (!kfo.open(QIODevice::WriteOnly) || kfo.write(kontrol) != kontrol.size()) {
        err() << QStringLiteral("Kontrol dosyası yazılamadı.") << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << QStringLiteral("%1 sürümü, %2 dosya: %3").arg(b.surum).arg(b.dosyalar.size()).arg(hd) << Qt::endl;
    return 0;
}
