#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QWebEngineProfile;
#include <QWebEngineView>

namespace content::ui {

// An embedded browser. Both browser kinds of the program are this one engine; the kind only
// decides the profile: the "system" kind shares a profile whose cache is emptied once per run.
// The engine starts when the first address is loaded, so windows that never show a page cost
// nothing. A page that cannot be loaded is replaced by a Turkish notice with its address.
class WebTarayici : public QWidget {
    Q_OBJECT
public:
    enum class Tur { Chromium, Sistem };
    WebTarayici(const QString& ad, Tur tur, QWidget* parent = nullptr);

    // Loads an address (WebBrowserOpen for the system kind, the main frame for Chromium).
    void yukle(const QString& adres);
    // Loads the current page again; before any page the last address asked for.
    void yenile();

    // The address last asked for, as given.
    QString istenenAdres() const { return m_istenen; }
    // The engine's view; null until the first load.
    QWebEngineView* gorunum() const { return m_view; }
    // The notice in place of a page that failed.
    QLabel* lblHata() const { return m_hata; }
    bool hataGosteriliyor() const;

    // Free for the page's own use (the online catalogue's "loaded once" mark).
    int tag = 0;

    // Empties the system kind's cache (start-up); a run starts with it empty anyway.
    static void onbellekTemizlensin();
    // The demo pages, the logo and the chat picture are resources of this static library.
    static void kaynaklariYukle();

signals:
    void yuklendi(bool basarili);

private:
    QWebEngineView* motor();

    Tur m_tur;
    QString m_istenen;
    QStackedLayout* m_yigin = nullptr;
    QWidget* m_bos = nullptr;
    QPointer<QWebEngineView> m_view;
    QLabel* m_hata = nullptr;
};

} // namespace content::ui
