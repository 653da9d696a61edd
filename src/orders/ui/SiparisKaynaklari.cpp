/*
 * Registers the order pages' compiled resource bundle at most once per process, however often
 * kaynaklariYukle is called.
 */
#include "SiparisKaynaklari.h"

#include <QtGlobal>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-level helper.
static void initSiparisOnayResources()
{
    Q_INIT_RESOURCE(siparis_onay);
}

namespace orders::ui {

void kaynaklariYukle()
{
    // A function-local static runs its initialiser only once, so repeat calls do nothing.
    static const bool yuklendi = [] {
        initSiparisOnayResources();
        return true;
    }();
    Q_UNUSED(yuklendi);
}

} // namespace orders::ui
