/*
 * Runs every event delivery through content::ui::OlayKorumasi, which wraps the call to
 * QApplication::notify.
 */
#include "B2BApplication.h"

#include "content/ui/UygulamaHatasi.h"

namespace app {

B2BApplication::B2BApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool B2BApplication::notify(QObject* receiver, QEvent* event)
{
    return content::ui::OlayKorumasi(receiver, [&] { return QApplication::notify(receiver, event); });
}

} // namespace app
