/*
 * Registers this library's Qt resources exactly once, however often kaynaklariYukle is called.
 */
#include "Kaynaklar.h"

#include <QtGlobal>

static void initAppResources()
{
    Q_INIT_RESOURCE(app);
}

namespace app {

void kaynaklariYukle()
{
    static const bool yuklendi = [] {
        initAppResources();
        return true;
    }();
    Q_UNUSED(yuklendi);
}

} // namespace app
