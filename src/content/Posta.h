#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace content {

// Sends one HTML message over SMTP (libcurl). The password is held only for the call and never
// written anywhere.
class TMailSend {
public:
    enum class Tls { Yok, StartTls, Ssl };

    TMailSend(const QString& HostName, const QString& UserName, const QString& Password, const QString& SendUserName);

    int port = 587;
    Tls tls = Tls::StartTls;
    int baglantiSuresiSn = 10;  // connect timeout
    int toplamSureSn = 30;      // whole transfer

    // Connect, authenticate, send, disconnect; false on any error (no message of its own).
    bool SendMesaj(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage);
    // What went wrong in the last SendMesaj (the library's words; never the password).
    QString sonHata() const { return m_sonHata; }

    // The message as sent: headers in iso-8859-9 (encoded words where needed), the HTML body in base64.
    QByteArray MesajMetni(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage,
                          const QDateTime& tarih) const;

    static Tls tlsFromText(const QString& text);

private:
    QString m_host;
    QString m_user;
    QString m_password;
    QString m_sendUserName;
    QString m_sonHata;
};

} // namespace content
