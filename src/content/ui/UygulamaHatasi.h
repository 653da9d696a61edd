#pragma once

#include <QString>
#include <exception>
#include <functional>

class QObject;
class QEvent;

namespace content::ui {

// After a lost connection was reopened: the write that failed with it was not saved.
inline const QString kYazmaKaydedilmedi =
    QStringLiteral("Veritabanı bağlantısı yenilendi, ancak son işlem kaydedilmedi. Lütfen tekrar deneyiniz.");

// The central handler of errors nothing else handles: a lost connection is repaired (or the
// session ends); anything else is logged and shown in the error window.
void UygulamaHatasi(QObject* sender, const std::exception& e);
void UygulamaHatasi(QObject* sender, const QString& sinif, const QString& metin);

// Runs one event delivery and hands any exception that escapes it to UygulamaHatasi; the
// application's notify() calls this, so that the message loop goes on.
bool OlayKorumasi(QObject* receiver, const std::function<bool()>& deliver);

// How the error window is shown (modal by default); tests drive it themselves.
class TfrmHata;
void setHataPenceresiGosterici(std::function<void(TfrmHata&)> f);

} // namespace content::ui
