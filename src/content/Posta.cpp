/*
 * Sends one HTML mail through libcurl. MesajMetni builds the full RFC 5322 text: headers encoded
 * in iso-8859-9 where needed, and the body in base64. SendMesaj hands that text to libcurl through
 * the oku read callback, after a one-time global init. The last error is kept for sonHata.
 */
#include "Posta.h"

#include "common/Utils.h"

#include <QHostInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <curl/curl.h>
#include <mutex>

namespace content {

namespace {

// iso-8859-9 equals Windows-1254 outside 0x80-0x9F; those few characters have no place in it.
QByteArray latin5(const QString& text)
{
    QByteArray b = common::toWindows1254(text);
    // Characters that Windows-1254 places in 0x80-0x9F (for example the euro sign) become '?',
    // because iso-8859-9 has no printable characters there.
    for (char& c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u <= 0x9F)
            c = '?';
    }
    return b;
}

// Text made only of printable ASCII goes out as it is, empty text included. Anything else becomes
// one base64 encoded word, such as "Sipariş" becoming "=?iso-8859-9?B?...?=".
QByteArray encodedWord(const QString& text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii &= c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return text.toLatin1();
    return "=?iso-8859-9?B?" + latin5(text).toBase64() + "?=";
}

struct Okuyucu {
    QByteArray data;
    qsizetype pos = 0;
};

// libcurl's read callback copies at most size*nitems bytes from pos onward; returning 0 ends the
// upload. For 100 bytes with a room of 64, it returns 64, then 36, then 0.
size_t oku(char* buffer, size_t size, size_t nitems, void* userdata)
{
    auto* r = static_cast<Okuyucu*>(userdata);
    const size_t room = size * nitems;
    const size_t left = size_t(r->data.size() - r->pos);
    const size_t n = qMin(room, left);
    memcpy(buffer, r->data.constData() + r->pos, n);
    r->pos += qsizetype(n);
    return n;
}

void globalInit()
{
    static std::once_flag once;
    // curl_global_init is not thread-safe, so call_once runs it only once, whichever thread sends
    // first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

TMailSend::TMailSend(const QString& HostName, const QString& UserName, const QString& Password, const QString& SendUserName)
    : m_host(HostName), m_user(UserName), m_password(Password), m_sendUserName(SendUserName)
{
}

TMailSend::Tls TMailSend::tlsFromText(const QString& text)
{
    // Matching ignores case and surrounding blanks; any other text, including empty text, gives
    // StartTls.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("ssl") || t == QLatin1String("smtps"))
        return Tls::Ssl;
    if (t == QLatin1String("yok") || t == QLatin1String("none") || t == QLatin1String("hayir"))
        return Tls::Yok;
    return Tls::StartTls;
}

QByteArray TMailSend::MesajMetni(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage,
                                 const QDateTime& tarih) const
{
    QByteArray m;
    const QByteArray crlf = "\r\n";
    const QString host = QHostInfo::localHostName().isEmpty() ? QStringLiteral("localhost") : QHostInfo::localHostName();
    // The Message-ID is built from the epoch milliseconds, a random hex number and the host name,
    // so two messages in the same millisecond still differ.
    const QByteArray id = QByteArray::number(tarih.toMSecsSinceEpoch()) + '.'
                        + QByteArray::number(QRandomGenerator::global()->generate(), 16) + '@' + host.toLatin1();
    // RFC 5322 date with the English day and month names, whatever the workstation's language.
    const int ofs = tarih.offsetFromUtc() / 60;
    const QString tarihMetni = QLocale::c().toString(tarih, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
                             + QStringLiteral(" %1%2%3")
                                   .arg(ofs < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                                   .arg(qAbs(ofs) / 60, 2, 10, QLatin1Char('0'))
                                   .arg(qAbs(ofs) % 60, 2, 10, QLatin1Char('0'));
    m += "Date: " + tarihMetni.toLatin1() + crlf;
    m += "From: " + encodedWord(m_sendUserName) + " <" + m_user.toLatin1() + ">" + crlf;
    m += "To: <" + EMailAdres.toLatin1() + ">" + crlf;
    m += "Subject: " + encodedWord(Subject) + crlf;
    m += "Message-ID: <" + id + ">" + crlf;
    m += "MIME-Version: 1.0" + crlf;
    m += "Content-Type: text/html; charset=\"iso-8859-9\"" + crlf;
    m += "Content-Transfer-Encoding: base64" + crlf;
    m += crlf;
    const QByteArray body = latin5(sMessage.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toBase64();
    // The base64 body is cut into lines of 76 characters, each ending with CRLF.
    for (qsizetype i = 0; i < body.size(); i += 76)
        m += body.mid(i, 76) + crlf;
    return m;
}

bool TMailSend::SendMesaj(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage)
{
    m_sonHata.clear();
    globalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        m_sonHata = QStringLiteral("curl başlatılamadı");
        return false;
    }
    Okuyucu r;
    r.data = MesajMetni(EMailAdres, Subject, sMessage, QDateTime::currentDateTime());

    // Ssl picks the smtps scheme, so the connection uses TLS from the start; port is used as set
    // in both cases, 587 by default.
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(tls == Tls::Ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), m_host)
                               .arg(port)
                               .toUtf8();
    const QByteArray from = "<" + m_user.toUtf8() + ">";
    const QByteArray to = "<" + EMailAdres.toUtf8() + ">";
    const QByteArray user = m_user.toUtf8();
    QByteArray pass = m_password.toUtf8();
    curl_slist* rcpt = curl_slist_append(nullptr, to.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // CURLUSESSL_ALL makes the transfer fail when the server cannot switch to TLS, instead of
    // going on in plain text.
    if (tls == Tls::StartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Credentials are set only when a user name is given; otherwise the server is used without
    // authentication.
    if (!m_user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &oku);
    curl_easy_setopt(curl, CURLOPT_READDATA, &r);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(baglantiSuresiSn));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(toplamSureSn));
    // NOSIGNAL keeps libcurl from using signals for timeouts, which matters when sending from a
    // worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);

    const CURLcode res = curl_easy_perform(curl);
    if (res != CURLE_OK)
        m_sonHata = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(res));
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    // The UTF-8 copy of the password is overwritten before its buffer is freed.
    pass.fill('\0');
    return res == CURLE_OK;
}

} // namespace content
